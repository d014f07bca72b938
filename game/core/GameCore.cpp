#include "game/core/GameCore.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/DigitString.h"
#include "game/core/PrefKeys.h"
#include "game/publisher/Kovo.h"

namespace siphon {

void GameCore::Awake() {
    if (instance_ && instance_ != this) {
        // The start scene was entered again: the first core goes on.
        Destroy(gameObject());
        return;
    }
    instance_ = this;

    CurLevel = prefs::kCurLevel.Get();
    UnlockedLevel = prefs::kUnlockedLevel.Get();
    Stars = prefs::kStars.Get();
    LevelLoad = prefs::kLevelLoad.Get();
    MissionID = prefs::kMissionID.Get();
    if (CurLevel < 1 || CurLevel > MaxLevel) {
        Log::Warn("Stored planet {} is not one of planets 1..{}; starting on planet 1", CurLevel,
                  MaxLevel);
        CurLevel = 1;
    }
    UnlockedLevel = std::max(UnlockedLevel, 1);

    SetDate();
    CheckReset();
    Ref<GameCore> self(this);
    Invoke([self] { self->LoadComplete(); }, 0.7f);
    if (!gameObject()->transform().parent()) DontDestroyOnLoad(gameObject());

    bannerListener_ = KovoBanners::AddStatusListener([self](int height) {
        if (self) self->UpdateBannerHeight(height);
    });
    KovoCore::SetInterOnIdleIndicator(InterOnIdleCounter.Get());
    KovoCore::Setup();
    KovoBanners::Show();

    // The level's canvas turns sound on once it exists.
    AudioListener::SetVolume(0.0f);
}

void GameCore::OnDestroy() {
    if (instance_ != this) return;
    instance_ = nullptr;
    KovoBanners::RemoveStatusListener(bannerListener_);
    if (sceneLoadedId_) SceneManager::RemoveSceneLoaded(sceneLoadedId_);
}

// ------------------------------------------------------------------ start-up

void GameCore::SetDate() {
    const long long days = TurnDay((clock ? clock() : DeviceNow()).Midnight());
    IQuestManager* quests = questManager.Get();
    if (!quests) return;
    if (days != 0)
        quests->SetDailyQuests();
    else
        quests->LoadDaily();
    quests->LoadLifeTime();
    quests->SetQuestTypeList();
}

void GameCore::CheckDay() {
    const LocalDateTime today = (clock ? clock() : DeviceNow()).Midnight();
    if (prefs::kLastPalyed.Get() == FormatDateTime(today)) return;
    // A session that runs past midnight: the next scene opens on the new day,
    // with its reward card and its daily quests. The lifetime quests stay as
    // they are in memory.
    Log::Info("A new day, {}: the daily reward and quests turn over", FormatDateTime(today));
    TurnDay(today);
    if (IQuestManager* quests = questManager.Get()) {
        quests->SetDailyQuests();
        quests->SetQuestTypeList();
    }
}

long long GameCore::TurnDay(const LocalDateTime& today) {
    const std::string lastText = prefs::kLastPalyed.Get();
    long long days = 0;
    if (auto last = ParseDateTime(lastText)) {
        days = WholeDaysBetween(*last, today);
    } else {
        Log::Warn("\"LastPalyed\" holds \"{}\", which is not a date; counting it as a gap in play",
                  lastText);
        days = -1;
    }
    if (days == 1) {
        prefs::kDailyLogin.Set(prefs::kDailyLogin.Get() + 1);
        prefs::kRewardCollected.Set(0);
    } else if (days != 0) {
        // A gap, or the clock went back: the login streak starts over.
        prefs::kDailyLogin.Set(0);
        prefs::kRewardCollected.Set(0);
    }
    prefs::kLastPalyed.Set(FormatDateTime(today));
    return days;
}

void GameCore::CheckReset() {
    const std::string stored = PlayerPrefs::GetString(prefs::kVersion, CurrentVersion);
    if (stored != CurrentVersion) {
        Log::Info("Version {} follows {}; resetting the planets' save flags by mask {}",
                  CurrentVersion, stored, LevelReset);
        // Held in memory; the next UpdateLoad stores it.
        for (size_t i = 0; i < LevelReset.size(); ++i)
            if (i < LevelLoad.size() && LevelReset[i] == '1') LevelLoad[i] = '0';
    }
    PlayerPrefs::SetString(prefs::kVersion, CurrentVersion);
}

void GameCore::LoadComplete() {
    Ref<GameCore> self(this);
    Invoke([self] { self->SetInterstitialReady(); }, interstitialWarmUp);
    ShowLoading(true);
    if (!SceneManager::LoadScene(CurLevel)) ShowLoading(false);
    if (MissionID < CurLevel) ++MissionID;
    // The planet entered is stored with the mission counter, so a run that
    // ends here starts on it again.
    prefs::kMissionID.Set(MissionID);
    prefs::kCurLevel.Set(CurLevel);
    LevelStart();
    if (music) music->Play();
}

// --------------------------------------------------------------- progression

void GameCore::SetCur(int i) {
    if (i < 1 || i > MaxLevel) {
        Log::Warn("SetCur({}): there is no such planet; staying on planet {}", i, CurLevel);
        return;
    }
    CurLevel = i;
    prefs::kCurLevel.Set(CurLevel);
}

void GameCore::UpdateLevel(int i) {
    int n = CurLevel + i;
    // After the last planet the game goes on at planet 1.
    if (n <= 0 || n > MaxLevel) n = 1;
    CurLevel = n;
    prefs::kCurLevel.Set(CurLevel);
}

void GameCore::UnlockedNext() {
    if (CurLevel + 1 < UnlockedLevel) return;
    LevelComplete();
    UnlockedLevel = CurLevel + 1;
    prefs::kUnlockedLevel.Set(UnlockedLevel);
}

int GameCore::GetStar(int index) {
    return GetDigit(Stars, index, "Stars");
}

void GameCore::UpdateStars(int index, int value) {
    // Stars never go down; the text is stored either way.
    if (GetDigit(Stars, index, "Stars") < value) SetDigit(Stars, index, value);
    prefs::kStars.Set(Stars);
}

int GameCore::GetLoad(int index) {
    return GetDigit(LevelLoad, index, "LevelLoad");
}

std::optional<bool> GameCore::LoadFlag(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= LevelLoad.size()) return std::nullopt;
    const char c = LevelLoad[static_cast<std::size_t>(index)];
    if (c == '0' || c == '1') return c == '1';
    return std::nullopt;
}

void GameCore::UpdateLoad(int index, int value) {
    SetDigit(LevelLoad, index, value);
    prefs::kLevelLoad.Set(LevelLoad);
}

// ------------------------------------------------------------- scene loading

void GameCore::ShowLoading(bool shown) {
    if (LoadingCanvas) LoadingCanvas->SetActive(shown);
}

void GameCore::LoadUnderCover(int buildIndex) {
    CheckDay();
    ShowLoading(true);
    Scene* old = SceneManager::GetActiveScene();
    if (!SceneManager::HasScene(buildIndex) || !old || old->buildIndex() == 0) {
        if (!SceneManager::LoadScene(buildIndex)) ShowLoading(false);
        return;
    }
    // The planet being left is torn down on this frame and the next one is
    // built on the next, so no single frame pays for both.
    SceneManager::UnloadScene(old->buildIndex());
    StartCoroutine(LoadNextFrame(buildIndex));
}

Task GameCore::LoadNextFrame(int buildIndex) {
    co_await NextFrame{};
    if (!SceneManager::LoadScene(buildIndex)) ShowLoading(false);
}

void GameCore::LoadCurrentLevel() {
    LoadUnderCover(CurLevel);
    if (MissionID < CurLevel) {
        ++MissionID;
        prefs::kMissionID.Set(MissionID);
        LevelStart();
    }
}

// Every way out of a level shows the "levelEnd" interstitial, then loads.
void GameCore::ShowLevelEndThen(void (GameCore::*load)()) {
    Ref<GameCore> self(this);
    KovoInterstitials::Show("levelEnd", [self, load] {
        if (GameCore* core = self.Get()) (core->*load)();
    });
}

void GameCore::LevelEnd() {
    ShowLevelEndThen(&GameCore::LoadCurrentLevel);
}

void GameCore::BonusLevel() {
    ShowLevelEndThen(&GameCore::LoadBonusLevel);
}

void GameCore::Bonus2Level() {
    ShowLevelEndThen(&GameCore::LoadBonus2Level);
}

void GameCore::DugeonLevel() {
    ShowLevelEndThen(&GameCore::LoadDugeonLevel);
}

void GameCore::LoadSideLevel(int buildIndex, const char* what) {
    if (!SceneManager::HasScene(buildIndex)) {
        // The rocket has already moved the current planet on, so the player
        // simply arrives there.
        Log::Warn("The {} (build index {}) is not in this build; going on to planet {}", what,
                  buildIndex, CurLevel);
        LoadCurrentLevel();
        return;
    }
    LoadUnderCover(buildIndex);
}

void GameCore::LoadBonusLevel() {
    LoadSideLevel(MaxLevel + 2, "drop level");
}

void GameCore::LoadBonus2Level() {
    int b = std::clamp(prefs::kBonus2ID.Get(), 0, 2);
    b = b < 2 ? b + 1 : 1;
    bonus2ID = b;
    prefs::kBonus2ID.Set(b);
    LoadSideLevel(MaxLevel + 2 + b, "bonus level");
}

void GameCore::LoadDugeonLevel() {
    int d = std::clamp(prefs::kDungeonID.Get(), 0, 3);
    d = d < 3 ? d + 1 : 1;
    dungeonID = d;
    prefs::kDungeonID.Set(d);
    LoadSideLevel(MaxLevel + 4 + d, "dungeon");
}

void GameCore::loaded() {
    ShowLoading(false);
}

void GameCore::LoadShowcase() {
    const int museum = MaxLevel + 1;
    if (!SceneManager::HasScene(museum)) {
        Log::Warn("The museum (build index {}) is not in this build", museum);
        return;
    }
    if (SceneManager::GetSceneByBuildIndex(museum)) {
        Log::Info("The museum is open already");
        return;
    }
    MuseumVisit();
    if (!sceneLoadedId_) {
        Ref<GameCore> self(this);
        sceneLoadedId_ = SceneManager::AddSceneLoaded([self](Scene& scene, LoadSceneMode mode) {
            if (self) self->BonusLoaded(scene, mode);
        });
    }
    ShowLoading(true);
    SceneManager::LoadScene(museum, LoadSceneMode::Additive);
}

void GameCore::BonusLoaded(Scene& scene, LoadSceneMode /*mode*/) {
    if (scene.buildIndex() != MaxLevel + 1) return;
    SceneManager::RemoveSceneLoaded(sceneLoadedId_);
    sceneLoadedId_ = 0;
    ILevelHooks* current = level.Get();
    // Without a canvas to show it, nobody else would lift the cover.
    if (!current || !current->ShowcaseLoaded()) loaded();
}

void GameCore::UnloadShowcase() {
    SceneManager::UnloadScene(MaxLevel + 1);
}

bool GameCore::ShouldShowPrivacySettings() const {
    ConsentState state = KovoPrivacySettings::CustomConsentGetConsent();
    return state == ConsentState::NPA || state == ConsentState::PA;
}

std::string GameCore::World() const {
    return "Planet " + std::to_string(CurLevel);
}

}  // namespace siphon
