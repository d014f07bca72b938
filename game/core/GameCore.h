#pragma once
// The application core: the one object that lives for the whole run. It is
// made in the start scene, survives every scene load, owns the progression
// between planets (current and unlocked planet, stars and save flags per
// planet, the mission counter), checks the calendar day and the version at
// start, sets up the publisher kit and loads every scene by build index. All
// advertisements and analytics of the game pass through it.
//
// Build indices: 0 start, 1..MaxLevel planets, MaxLevel + 1 museum (on top of
// the planet), + 2 drop level, + 3 and + 4 bonus levels, + 5..+ 7 dungeons.
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Task.h"
#include "game/core/DayClock.h"
#include "game/core/GameTuning.h"
#include "game/core/IQuestManager.h"
#include "game/core/LevelHooks.h"
#include "game/core/Link.h"
#include "game/publisher/AnalyticsEvent.h"

namespace siphon {

class AudioSource;
class GameObject;

class GameCore : public Behaviour {
  public:
    static GameCore* Instance() { return instance_; }

    // Progression (stored under the keys of the same names).
    int CurLevel = 1;
    int UnlockedLevel = 1;
    int MaxLevel = 1;             ///< editor: number of planet scenes
    std::string Stars = "0";      ///< star digit per planet, index = planet
    std::string LevelLoad = "0";  ///< 1 = the planet's save file is to be restored
    int MissionID = 0;
    std::string CurrentVersion = "0.6.0";        ///< editor: this build's version
    std::string LevelReset = "111111111111111";  ///< editor: load flags cleared on a version change

    // Editor references.
    Link<IQuestManager> questManager;
    Ref<GameObject> LoadingCanvas;       ///< full-screen cover while a scene loads
    Ref<GameObject> InterOnIdleCounter;  ///< parent of the idle-interstitial countdown
    Ref<AudioSource> music;              ///< background music on the core's own object
    DeviceClock clock = DeviceNow;       ///< the device's date and time

    // Advertisements.
    std::string CurrentReward;  ///< location of the pending rewarded video
    Ref<GameObject> RewardTarget;
    int BannerHeight = 0;
    ParamMap parameters;  ///< parameters of the last mission or side-level event
    bool interstitialReady = false;

    float BonusTimer = 0.0f;  ///< s left of the cash bonus; kept here across scene loads
    /// s after the first planet loads before interstitials are allowed; the start scene sets it.
    float interstitialWarmUp = GameTuning{}.interstitialWarmUp;
    Link<ILevelHooks> level;  ///< the level scene running now; it sets itself when it wakes
    int bonus2ID = 0;
    int dungeonID = 0;
    bool questMarker = false;  ///< the quest button's highlight is pending

    void Awake() override;
    void OnDestroy() override;

    // Progression.
    void SetCur(int i);
    void UpdateLevel(int i);
    void UnlockedNext();
    int GetStar(int index);
    void UpdateStars(int index, int value);
    int GetLoad(int index);
    /// The planet's stored load flag, or nothing when the stored flags do not
    /// say (never saved, or a lost or damaged store): then the planet's file
    /// itself decides.
    std::optional<bool> LoadFlag(int index) const;
    void UpdateLoad(int index, int value);

    // Scene loading.
    void LoadCurrentLevel();
    void LevelEnd();
    void BonusLevel();
    void Bonus2Level();
    void DugeonLevel();
    void LoadBonusLevel();
    void LoadBonus2Level();
    void LoadDugeonLevel();
    void loaded();
    void LoadShowcase();
    void UnloadShowcase();

    void UpdateBannerHeight(int adHeight) { BannerHeight = adHeight; }
    bool ShouldShowPrivacySettings() const;

    // Rewarded videos.
    void RewardButtonShown(const std::string& location);
    void OnRewardedAdsButtonClicked(const std::string& location, GameObject* target);
    void OnRewardedAdsResult(bool isSuccess);

    // Interstitials.
    void ShowInterstitials(const std::string& location);
    void InterstitialsCompleted();
    void SetInterstitialReady() { interstitialReady = true; }

    // Analytics.
    void optionalLevelStart(int ID, const std::string& type);
    void optionalLevelComplete(int ID, const std::string& type);
    void UpgradePurchased(const std::string& upgradeTarget, const std::string& upgradeType,
                          int upgradeCost, bool adUsed);
    void ShopPurchase(const std::string& itemType, int itemID, const std::string& itemDescription,
                      bool adUsed);
    void MuseumVisit();
    void LevelStart();
    void LevelComplete();

    /// "Planet " followed by CurLevel.
    std::string World() const;

  private:
    /// The day check at start-up: the login streak, the reward card and the quests.
    void SetDate();
    /// Turns the day over when the clock has passed midnight since the last check.
    void CheckDay();
    /// Counts the login streak from the stored last day to `today` and stores
    /// `today`; the whole days between them (-1 when unreadable).
    long long TurnDay(const LocalDateTime& today);
    void CheckReset();
    void LoadComplete();
    void BonusLoaded(Scene& scene, LoadSceneMode mode);
    void ShowLoading(bool shown);
    /// Shows the cover and loads the scene, leaving the running one a frame earlier.
    void LoadUnderCover(int buildIndex);
    Task LoadNextFrame(int buildIndex);
    /// Loads a side level; one that is not in this build goes on to the current planet.
    void LoadSideLevel(int buildIndex, const char* what);
    void ShowLevelEndThen(void (GameCore::*load)());
    void GrantReward(const std::string& location, GameObject* target);
    /// Sound back on after an advertisement, unless the player switched it off.
    void RestoreSound();

    static inline GameCore* instance_ = nullptr;
    int sceneLoadedId_ = 0;
    int bannerListener_ = 0;
    bool awaitingInterstitial_ = false;
};

}  // namespace siphon
