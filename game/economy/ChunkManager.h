#pragma once
// The level state: one per level scene, reached by every component of the
// scene through Instance. It holds both currencies and their counters, the
// player's upgrade levels and this planet's caps, the ore progress with its
// three stars, the soil chunks awake around the player, the bomb stock, and
// the scene's main objects. It spawns the terrain and the loose ore, decides
// whether the planet's save file is restored, and leaves the level when the
// rocket asks.
//
// Parts built later are reached through links that may be empty; every use
// checks, so a level runs with whatever it holds.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/core/Link.h"
#include "game/economy/GameCoef.h"
#include "game/economy/LevelLimits.h"
#include "game/economy/LevelParts.h"

namespace siphon {

class Animation;
class AudioManager;
class DigChunk;
class GameCanvas;
class GameObject;
class ParticleSystem;
class PlayerCtrl;
class UpgradePoint;

class ChunkManager : public Behaviour {
  public:
    static inline ChunkManager* Instance = nullptr;
    static constexpr float kStarThresholds[3] = {0.5f, 0.75f, 0.98f};
    static constexpr int kSecondStarCash = 200;

    Ref<PlayerCtrl> player;
    Template Terrain;    ///< the soil and its chunks, made at the origin
    Template ExtraOres;  ///< the loose pieces, made at the origin
    float DiggerPower = 1.0f;
    Ref<GameCanvas> gameCanvas;
    Link<ISaveDataManager> saveDataManager;
    LevelLimits levelLimits;
    Ref<GameObject> OresSet;  ///< parent of every loose ore piece
    Link<IPlayerStack> stacker;
    Ref<AudioManager> audioManager;
    Template BombPrefab;
    Link<IWorkerStation> workerController;
    Link<IAutoMinerStation> aMUpgrader;
    Link<IBlackHoleManager> blackHoleManager;

    // Ore statistics; progress is CollectedOres / TotalOres.
    int TotalCast = 0;
    int TotalOres = 0;
    int CollectedOres = 0;
    int TotalDigOres = 0;
    int CollectDigOres = 0;
    int TotalBreakOres = 0;
    int CollectBreakOres = 0;
    int DigObjectCount = 0;

    std::array<Ref<GameObject>, 2> StarUnlock;  ///< banners of the first two stars
    Ref<GameObject> fossilHighlight;
    Ref<GameObject> fossilPoint;
    Ref<GameObject> Crown;
    Ref<GameObject> UpgradeHighLight;  ///< marker that an upgrade is affordable
    Ref<Animation> UpHLanim;
    Link<ICashConveyor> gears;
    GameCoef CoefData = GameCoef::Fallback();
    Ref<Animation> NoADs;  ///< notice that no video is available

    int SuckerLevel = 1;
    int StackerLevel = 1;
    int SpeedLevel = 1;
    int MaxSuckerLevel = 0;
    int MaxStackerLevel = 0;
    int MaxSpeedLevel = 0;
    int AMStackerLevel = 1;
    int AMSpeedLevel = 1;
    int W1Level = 1;
    int W2Level = 1;
    int ADUpgradeUsed = 3;  ///< video upgrades left on this visit
    Ref<UpgradePoint> upgradePoint;           ///< the station's popup; registers itself
    Ref<ParticleSystem> PlayerUpgardeEffect;  ///< plays on every upgrade

    Link<IRocketPad> pad;
    Link<IAutoMinerPad> spawner;
    std::array<Template, 4> Ores;             ///< the ore kinds; 3 is the dig objects' ore
    std::array<int, 4> OreCosts{1, 2, 3, 4};  ///< read from the templates on the first frame
    std::vector<Ref<DigChunk>> LoadedChunks;
    Ref<DigChunk> curChunk;
    Ref<GameObject> bonusEntry;  ///< the side-level gate of this planet, if it has one

    bool isLoaded = false;   ///< the level belongs to the progression and may be saved
    bool isCleared = false;  ///< left for the next planet with 98 % or more
    bool isDungean = false;  ///< editor: a dungeon, where most start-up steps are skipped
    bool bonusVisited = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Currencies.
    int Cash() const { return _Cash; }
    int Coins() const { return _Coins; }
    void UpdateCash(int i);
    /// Shows the upgrade marker exactly while some upgrade is affordable.
    void CheckUpgradeMarker();
    void UpdateCoins(int i);
    void SaveEco();
    void SaveData();
    /// "K" above 1000, "M" above 1000000, at most one decimal: 1060 → "1.1K".
    static std::string numFormator(int i);

    // Formulas and upgrades.
    void RefreshCoefValue();
    /// The three next-upgrade prices: vacuum, stack, speed.
    int SuckerCost() const;
    int StackerCost() const;
    int SpeedCost() const;
    /// Refreshes the upgrade station's three rows (ChunkManagerUpgrades.cpp).
    void CheckCosts();
    /// One upgrade; isAd: paid by a video, so no cash. Price and cap are the
    /// rows' business: these do not check them.
    void UpgradeSucker(bool isAd);
    void UpgradeStacker(bool isAd);
    void UpgradeSpeed(bool isAd);

    // Progress and stars.
    void SpawnOre(int i, Vec3 point, bool isDug);
    int GetProgress() const { return CollectedOres; }
    void LoadProgress(int value);
    /// Shown on the canvas, or earned in this visit when there is no canvas.
    bool StarShown(int k) const;

    // Chunks.
    void ChangeChunck(const std::vector<Ref<DigChunk>>& chunks, DigChunk* chunk);
    void LoadChunk(DigChunk* chunk);
    void UnloadChunk(DigChunk* chunk);
    DigChunk* GetCurChunk() const;

    // Bombs.
    void AddBomb();
    std::string SpawnBomb();
    int GetBombs() const { return Bombs; }
    void SetBombs(int value);
    void SetBombButton(bool value);

    // Other.
    void SetGPButton(bool value);
    void SetBonusVisited(bool value);
    void ArtifactCollected(GameObject* fossil);
    void Cleared(const std::string& Target);
    void Next();
    void BonusLevel();
    void Bonus2Level();
    void DungeonLevel();

  private:
    /// Keeps the upgrade levels read from the store within what play can reach (logged).
    void ClampStoredLevels();
    void SpawnTerrain();
    void SpawnOres();
    void EarnStar(int k);
    /// Saves the planet at a star and stores the stars it earned.
    void SaveWithStars(int stars);
    /// The level file, or at least the currencies when the level has no save manager yet.
    void SaveLevelFile();
    Task turnOff(Ref<GameObject> go, float delay, Ref<GameObject> Des);
    float Progress(int collected) const;

    int _Cash = 0;
    int _Coins = 0;
    int Bombs = 0;
    std::array<bool, 3> starsEarned_{};
    /// The coin panel holds the joystick hidden; it comes back once the panel closes.
    bool joystickHeldByCoinPanel_ = false;
    bool warnedNoOre_ = false;
};

}  // namespace siphon
