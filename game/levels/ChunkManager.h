#pragma once
// The level state, the level's front door: one per level scene. It holds the
// player's upgrade levels and this planet's caps, the ore progress with its
// stars (LevelProgress) and both currencies (Wallet), the soil chunks awake
// around the player, the bomb stock, and the scene's main objects. It spawns
// the terrain and the loose ore, decides whether the planet's save file is
// restored, and leaves the level when the rocket asks.
//
// The parts of the level reach it through links their scene builder sets, or
// that it sets itself on what it makes (each chunk's link and signals, the
// loose ore's pool); none looks it up. Parts built later are reached through
// links that may be empty; every use checks, so a level runs with whatever it
// holds.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/core/GameTuning.h"
#include "game/core/LevelHooks.h"
#include "game/core/Link.h"
#include "game/core/SavedParts.h"
#include "game/core/ShortNumber.h"
#include "game/economy/Abilities.h"
#include "game/economy/GameCoef.h"
#include "game/economy/LevelLimits.h"
#include "game/economy/UpgradeLevel.h"
#include "game/levels/LevelParts.h"
#include "game/levels/LevelProgress.h"
#include "game/levels/Wallet.h"
#include "game/ore/StackLevel.h"
#include "game/terrain/TerrainLevel.h"

namespace siphon {

class Animation;
class AudioManager;
class DigChunk;
class DigManager;
class GameCanvas;
class GameCore;
class GameObject;
class GemPool;
class ParticleSystem;
class PlayerCtrl;
class UpgradePoint;

class ChunkManager : public Behaviour,
                     public IBombStock,
                     public ILevelHooks,
                     public IUpgradeLevel,
                     public ITerrainLevel,
                     public IStackLevel,
                     public ICashPayee,
                     public ICoinPayee {
  public:
    /// The one of the running scene, for tools, tests and the bot; parts are handed theirs.
    static ChunkManager* Instance() { return instance_; }

    Ref<PlayerCtrl> player;
    Template Terrain;    ///< the soil and its chunks, made at the origin (then let go)
    Template ExtraOres;  ///< the loose pieces, made at the origin (then let go)
    float DiggerPower = 1.0f;
    Ref<GameCanvas> gameCanvas;
    Link<ISaveDataManager> saveDataManager;
    LevelLimits levelLimits;
    Ref<GameObject> OresSet;     ///< parent of every loose ore piece
    Ref<GemPool> gemPool;        ///< where freed pieces come from; the scene builder sets it
    Ref<DigManager> digManager;  ///< the soil it made
    Link<IPlayerStack> stacker;
    Ref<AudioManager> audioManager;
    Template BombPrefab;
    Link<IWorkerStation> workerController;
    Link<IAutoMinerStation> aMUpgrader;
    Link<IBlackHoleManager> blackHoleManager;
    Link<ISavedCoolDown> jetPackManager;
    Link<ISavedCoolDown> extraDynamiteManager;

    LevelProgress progress;  ///< the ore counts and the stars
    Wallet wallet;           ///< cash and coins
    // The ore statistics under their authored names; progress is CollectedOres / TotalOres.
    int& TotalCast = progress.TotalCast;
    int& TotalOres = progress.TotalOres;
    int& CollectedOres = progress.CollectedOres;
    int& TotalDigOres = progress.TotalDigOres;
    int& CollectDigOres = progress.CollectDigOres;
    int& TotalBreakOres = progress.TotalBreakOres;
    int& CollectBreakOres = progress.CollectBreakOres;
    int& DigObjectCount = progress.DigObjectCount;

    std::array<Ref<GameObject>, 2> StarUnlock;  ///< banners of the first two stars
    std::array<float, 2> StarUnlockSeconds{3.5f,
                                           3.0f};  ///< s each banner stays, long enough to read
    Ref<GameObject> fossilHighlight;
    Ref<GameObject> fossilPoint;
    Ref<GameObject> Crown;
    Ref<GameObject> UpgradeHighLight;  ///< marker that an upgrade is affordable
    Ref<Animation> UpHLanim;
    Link<ICashConveyor> gears;
    GameCoef CoefData = GameCoef::Fallback();
    GameTuning tuning;     ///< stars, rewards and roundings; the scene builder sets it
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
    int ADUpgradeUsed = 3;                    ///< video upgrades left on this visit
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
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Currencies.
    int Cash() const override { return wallet.Cash(); }
    int Coins() const { return wallet.Coins(); }
    void UpdateCash(int i) override;
    /// Shows the upgrade marker exactly while some upgrade is affordable.
    void CheckUpgradeMarker();
    void UpdateCoins(int i) override;
    void SaveEco();
    void SaveData();
    /// "K" above 1000, "M" above 1000000, at most one decimal: 1060 → "1.1K".
    static std::string numFormator(int i) { return ShortNumber(i); }

    // Formulas and upgrades.
    void RefreshCoefValue();
    /// The three next-upgrade prices: vacuum, stack, speed.
    int SuckerCost() const { return PriceOf(Ability::Vacuum); }
    int StackerCost() const { return PriceOf(Ability::Stack); }
    int SpeedCost() const { return PriceOf(Ability::Speed); }
    /// Refreshes the upgrade station's rows (ChunkManagerUpgrades.cpp).
    void CheckCosts() override;
    /// One upgrade; isAd: paid by a video, so no cash.
    void UpgradeSucker(bool isAd) { Upgrade(Ability::Vacuum, isAd); }
    void UpgradeStacker(bool isAd) { Upgrade(Ability::Stack, isAd); }
    void UpgradeSpeed(bool isAd) { Upgrade(Ability::Speed, isAd); }

    // The abilities, walked through the ability table (ChunkManagerUpgrades.cpp).
    int LevelOf(Ability ability) const override;
    int CapOf(Ability ability) const override;
    const std::vector<int>& CapsOf(Ability ability) const override;
    int PriceOf(Ability ability) const override;
    int VideoUpgradesLeft() const override { return ADUpgradeUsed; }
    void SpendVideoUpgrade() override { ADUpgradeUsed -= 1; }
    /// Price and cap are the station's business: this does not check them.
    void Upgrade(Ability ability, bool isAd) override;

    // Progress and stars.
    void SpawnOre(int i, Vec3 point, bool isDug);
    int GetProgress() const { return CollectedOres; }
    void LoadProgress(int value);
    /// Shown on the canvas, or earned in this visit when there is no canvas.
    bool StarShown(int k) const;

    // Chunks.
    /// Makes a chunk this level's: its link, and its signals heard here. The
    /// terrain this level makes is attached as it is made.
    void AttachChunk(DigChunk* chunk);
    void ChangeChunck(const std::vector<Ref<DigChunk>>& chunks, DigChunk* chunk);
    void LoadChunk(DigChunk* chunk);
    void UnloadChunk(DigChunk* chunk);
    DigChunk* GetCurChunk() const;

    // Bombs.
    void AddBomb();
    std::string SpawnBomb() override;
    int GetBombs() const { return Bombs; }
    void SetBombs(int value);
    void SetBombButton(bool value);

    // Other.
    void SetGPButton(bool value) override;
    void SetBonusVisited(bool value);
    void ArtifactCollected(GameObject* fossil);
    void Cleared(const std::string& Target);
    void Next();
    void BonusLevel();
    void Bonus2Level();
    void DungeonLevel();

    // The player's formulas at the current levels, each computed here only.
    int StackCapacity() const override;
    float VacuumFormulaPower() const override;
    float WalkPush() const;

    // What the player's stack asks of its level.
    void SetDigPower(float power) override { DiggerPower = power; }
    bool HapticsOn() const override;
    Link<IBlackHoleManager> BlackHoleLink() const override { return blackHoleManager; }

    // What the application core asks of the level running now.
    void GrantFreeCoins() override;
    void ShowNoAdsNotice() override;
    bool ShowcaseLoaded() override;

    // What the terrain asks of its level.
    float VacuumPower() const override { return DiggerPower; }
    void AddChunkOre(int cast, int ores, int digOres) override;
    void PlayerInChunk(DigChunk& chunk, bool entered) override;
    void PlayerLeftChunk(DigChunk& chunk) override;
    void FreeBuriedOre(int kind, Vec3 at) override { SpawnOre(kind, at, false); }
    void PlayStoneCollect(int index) override;
    std::optional<Vec2> CashCounterPixel() const override;
    void FossilFound(GameObject* fossil) override;

  private:
    int& LevelRef(Ability ability);
    /// This planet's cap of every ability.
    void ReadCaps(int planet);
    bool AnyUpgradeAffordable() const;
    /// What a level of the ability changes: the vacuum's power, the stack's size, the push.
    void ApplyAbility(Ability ability);
    /// Keeps the upgrade levels read from the store within what play can reach (logged).
    void ClampStoredLevels();
    void SpawnTerrain();
    void SpawnOres();
    /// Star k is earned now: it shows, and its rewards come.
    void EarnStar(int k);
    /// Saves the planet at a star and stores the stars it earned.
    void SaveWithStars(int stars);
    /// The level file, or at least the currencies when the level has no save manager yet.
    void SaveLevelFile();
    Task turnOff(Ref<GameObject> go, float delay, Ref<GameObject> Des);
    float Progress(int collected) const;
    void LeaveFor(void (GameCore::*exit)());

    int Bombs = 0;
    static inline ChunkManager* instance_ = nullptr;
};

}  // namespace siphon
