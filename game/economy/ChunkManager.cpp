/*
 * Runs one level from its start to its exit. Awake reads the stored levels and currencies,
 * schedules the spawning and decides about restoring; Start then derives the player's figures from
 * the levels and totals the ore. During play SpawnOre is the hub: each freed piece raises the
 * progress, which may earn stars, pay cash and trigger a save. Saves go through the save manager
 * when the level has one, otherwise straight to the stored preferences. Cleared saves a last time
 * and, after a delay, hands over to GameCore.
 */
#include "game/economy/ChunkManager.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Animation.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/core/Kovo.h"
#include "game/core/QuestType.h"
#include "game/ore/GemPool.h"
#include "game/ore/Ore.h"
#include "game/persistence/PrefKeys.h"
#include "game/player/PlayerCtrl.h"
#include "game/terrain/DigChunk.h"
#include "game/ui/AudioManager.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

// Stored amounts come from files; a sum never wraps around.
int SaturatingAdd(int a, int b) {
    // The sum is made in 64 bits and then clamped: 2147483600 + 100 gives 2147483647 instead of a
    // negative amount.
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// A stored upgrade level comes from a file that may be damaged or edited. It
// is kept within what play can reach: 1 up to one past the highest cap of the
// planets opened so far, so a level bought on a later planet stays when the
// player flies back to an earlier one.
int StoredLevel(std::string_view key, int stored, const std::vector<int>& limits, int reach) {
    // With limits 5, 10, 15 and reach 1, top becomes 11: a stored 20 is played as 11 and a stored
    // 0 as 1. With an empty limits list top stays 1, so every stored level becomes 1.
    int top = 1;
    for (int planet = 0; planet <= reach && planet < static_cast<int>(limits.size()); ++planet)
        top = std::max(top, limits[static_cast<std::size_t>(planet)] + 1);
    const int level = std::clamp(stored, 1, top);
    if (level != stored)
        Log::Warn("Stored \"{}\" {} is outside 1..{}; playing with {}", key, stored, top, level);
    return level;
}

// Walks each root's tree with an explicit stack instead of recursion. An inactive object is
// skipped together with everything below it, so only objects active in the scene are counted.
int CountTagged(std::string_view tag) {
    int n = 0;
    for (Scene* scene : World::Get().LoadedScenes())
        for (Transform* root : scene->rootTransforms()) {
            std::vector<Transform*> open{root};
            while (!open.empty()) {
                Transform* t = open.back();
                open.pop_back();
                if (!t->gameObject()->activeInHierarchy()) continue;
                if (t->gameObject()->CompareTag(tag)) ++n;
                for (Transform* child : t->children()) open.push_back(child);
            }
        }
    return n;
}

// Accepts an empty reference and does nothing, which lets callers pass optional scene objects
// without a test of their own.
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// ------------------------------------------------------------------ lifecycle

void ChunkManager::Awake() {
    Instance = this;
    SuckerLevel = prefs::kSuckerLevel.Get();
    StackerLevel = prefs::kStackerLevel.Get();
    SpeedLevel = prefs::kSpeedLevel.Get();
    AMStackerLevel = prefs::kAMStackerLevel.Get();
    AMSpeedLevel = prefs::kAMSpeedLevel.Get();
    W1Level = prefs::kW1Level.Get();
    W2Level = prefs::kW2Level.Get();
    // Must come before UpdateCash below: outside a dungeon that call prices the next upgrades from
    // these levels, so they have to be in range by then.
    ClampStoredLevels();
    if (IAutoMinerPad* miner = spawner.Get(); miner && prefs::kMinerUnlocked.Get() == 1)
        miner->Spawn();

    // Both amounts start from 0, so this sets them and their counters.
    UpdateCash(prefs::kCash.Get());
    // UpdateCoins also writes the coins straight back to the store, while cash is only written by
    // SaveEco.
    UpdateCoins(prefs::kCoins.Get());
    ADUpgradeUsed = 3;

    Ref<ChunkManager> self(this);
    // The delays set the order: terrain at 0.05 s, loose ore at 0.075 s, and the cover, where it
    // is lifted from here, at 0.1 s, when both are in place.
    Invoke([self] { self->SpawnTerrain(); }, 0.05f);
    // A dungeon stops here: no loose ore, no restore and no caps, and isLoaded stays false, so the
    // saves on losing focus, pausing or quitting do not run.
    if (isDungean) return;
    Invoke([self] { self->SpawnOres(); }, 0.075f);

    GameCore* core = GameCore::Instance();
    if (!core) return;
    Ref<GameCore> coreRef(core);
    auto liftCover = [coreRef] {
        if (coreRef) coreRef->loaded();
    };
    // Returning here also leaves isLoaded false and the three caps unread.
    if (core->UnlockedLevel < core->CurLevel) {
        // A planet beyond the unlocked range is played but never saved.
        Invoke(liftCover, 0.1f);
        return;
    }
    // With a save manager the flag for this planet is handed over and no lifting of the cover is
    // scheduled here. Without one the planet starts fresh, and the cover is lifted by the delayed
    // call.
    if (ISaveDataManager* saver = saveDataManager.Get()) {
        saver->ScheduleRestore(core->LoadFlag(core->CurLevel));
    } else {
        if (core->GetLoad(core->CurLevel) == 1)
            Log::Warn(
                "Planet {} has a save to restore but its scene has no save manager; "
                "starting it fresh",
                core->CurLevel);
        Invoke(liftCover, 0.1f);
    }
    // From here on the fallback saves in this class may write; they all test this flag.
    isLoaded = true;

    core->RewardButtonShown("freeGoldCoin");
    if (prefs::kRewardCollected.Get() == 0 && prefs::kTut.Get() == 1 && gameCanvas)
        SetShown(gameCanvas->RewardPanel, true);
    // These caps are known only now, after UpdateCash has already judged the upgrade marker, which
    // is why Start judges it once more.
    MaxSuckerLevel = LevelLimits::At(levelLimits.pVaccumLimits, core->CurLevel, "pVaccumLimits");
    MaxStackerLevel = LevelLimits::At(levelLimits.pStackLimits, core->CurLevel, "pStackLimits");
    MaxSpeedLevel = LevelLimits::At(levelLimits.pSpeedLimits, core->CurLevel, "pSpeedLimits");
}

void ChunkManager::ClampStoredLevels() {
    const GameCore* core = GameCore::Instance();
    // The further of the current and the unlocked planet counts, so flying back does not lower a
    // level. Without a GameCore the reach is unlimited, and StoredLevel stops at the end of each
    // limits list.
    const int reach = core ? std::max(core->CurLevel, core->UnlockedLevel) : INT_MAX;
    const LevelLimits& l = levelLimits;
    SuckerLevel = StoredLevel(prefs::kSuckerLevel.name, SuckerLevel, l.pVaccumLimits, reach);
    StackerLevel = StoredLevel(prefs::kStackerLevel.name, StackerLevel, l.pStackLimits, reach);
    SpeedLevel = StoredLevel(prefs::kSpeedLevel.name, SpeedLevel, l.pSpeedLimits, reach);
    AMStackerLevel =
        StoredLevel(prefs::kAMStackerLevel.name, AMStackerLevel, l.amStackLimits, reach);
    AMSpeedLevel = StoredLevel(prefs::kAMSpeedLevel.name, AMSpeedLevel, l.amSpeedLimits, reach);
    W1Level = StoredLevel(prefs::kW1Level.name, W1Level, l.W1Limits, reach);
    W2Level = StoredLevel(prefs::kW2Level.name, W2Level, l.W2Limits, reach);
}

void ChunkManager::Start() {
    // Runs before the dungeon return, so digging power, stack size and walking speed follow the
    // levels in a dungeon too.
    RefreshCoefValue();
    GameCore* core = GameCore::Instance();
    if (core && core->questMarker && gameCanvas) gameCanvas->QuestHightLight();
    if (isDungean) return;
    // The cash was restored before the level's maxima were known: judge it again.
    CheckUpgradeMarker();

    if (IPlayerStack* stack = stacker.Get()) stack->UpdateUI();
    if (IAutoMinerStation* station = aMUpgrader.Get()) station->CheckValue();
    Link<IWorkerStation> workers = workerController;
    // At 0.2 s the workers are checked after the terrain and loose ore spawns scheduled in Awake.
    Invoke(
        [workers] {
            if (IWorkerStation* w = workers.Get()) w->CheckValue();
        },
        0.2f);

    // The template costs must be read before the dig objects are counted, since those are valued
    // by OreCosts[3]. An empty template keeps its default cost.
    for (Ore* piece : FindObjectsOfType<Ore>()) TotalCast += piece->Cost;
    for (size_t k = 0; k < Ores.size(); ++k)
        if (Ores[k]) OreCosts[k] = Ore::CostOf(Ores[k]);
    const int n = CountTagged("DigObject");
    // Each dig object stands for three pieces of kind 3. Four of them at cost 4 add 48 to
    // TotalCast and 12 to both TotalOres and TotalBreakOres. The sums are added, not assigned, so
    // ore counted elsewhere is kept.
    TotalCast += n * 3 * OreCosts[3];
    TotalOres += 3 * n;
    TotalBreakOres += 3 * n;
    DigObjectCount = n;

    if (IRocketPad* rocket = pad.Get()) rocket->LoadPanets();
}

void ChunkManager::Update() {
    // The flag is set only when SpawnOre hid the joystick, so a joystick hidden for another reason
    // is left alone. A panel that no longer exists counts as closed and gives the joystick back.
    if (!joystickHeldByCoinPanel_) return;
    const bool panelOpen =
        gameCanvas && gameCanvas->CoinPanel && gameCanvas->CoinPanel->activeInHierarchy();
    if (panelOpen) return;
    joystickHeldByCoinPanel_ = false;
    if (player && player->joystick) player->joystick->gameObject()->SetActive(true);
}

void ChunkManager::OnDestroy() {
    // Clears the pointer only while it still names this object; if another level has registered
    // itself in the meantime, its entry survives.
    if (Instance == this) Instance = nullptr;
}

void ChunkManager::SpawnTerrain() {
    if (Terrain) Terrain.Instantiate(nullptr, Vec3(0.0f), Identity());
}

void ChunkManager::SpawnOres() {
    if (ExtraOres) ExtraOres.Instantiate(nullptr, Vec3(0.0f), Identity());
}

// While the level has no save manager, leaving the app must still keep the
// player's cash and levels.
void ChunkManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && !saveDataManager && isLoaded && GameCore::Instance()) SaveData();
}
void ChunkManager::OnApplicationPause(bool paused) {
    if (paused && !saveDataManager && isLoaded && GameCore::Instance()) SaveData();
}
void ChunkManager::OnApplicationQuit() {
    if (!saveDataManager && isLoaded && GameCore::Instance()) SaveData();
}

// ----------------------------------------------------------------- currencies

void ChunkManager::UpdateCash(int i) {
    // The argument is a change, not a new total; a negative one takes cash away. The marker is
    // judged again because the balance decides which upgrades are affordable.
    _Cash = SaturatingAdd(_Cash, i);
    if (gameCanvas && gameCanvas->CashText) gameCanvas->CashText->text = numFormator(_Cash);
    if (!isDungean) CheckUpgradeMarker();
}

void ChunkManager::UpdateCoins(int i) {
    _Coins = SaturatingAdd(_Coins, i);
    if (gameCanvas && gameCanvas->CoinsText) gameCanvas->CoinsText->text = numFormator(_Coins);
    // Stored on every change, so coins do not wait for the next save of the level as cash does.
    prefs::kCoins.Set(_Coins);
}

void ChunkManager::SaveEco() {
    prefs::kCash.Set(_Cash);
    prefs::kCoins.Set(_Coins);
}

void ChunkManager::SaveData() {
    prefs::kSuckerLevel.Set(SuckerLevel);
    prefs::kStackerLevel.Set(StackerLevel);
    prefs::kSpeedLevel.Set(SpeedLevel);
    prefs::kAMStackerLevel.Set(AMStackerLevel);
    prefs::kAMSpeedLevel.Set(AMSpeedLevel);
    prefs::kW1Level.Set(W1Level);
    prefs::kW2Level.Set(W2Level);
    SaveEco();
}

// This and the two prices below depend on the current level, so they change as soon as an upgrade
// raises it. Their rounding arguments are fixed here, not read from GameTuning.
int ChunkManager::SuckerCost() const {
    return CoefData.P_VaccumCostCoef.GetGeneratedValue(SuckerLevel, 100, 1);
}
int ChunkManager::StackerCost() const {
    return CoefData.P_StackerCostCoef.GetGeneratedValue(StackerLevel, 100, 1);
}
int ChunkManager::SpeedCost() const {
    return CoefData.P_SpeedCostCoef.GetGeneratedValue(SpeedLevel, 10, 0);
}

void ChunkManager::CheckUpgradeMarker() {
    // The cap itself still allows a purchase: with a cap of 5, level 5 can be raised to 6 and
    // level 6 can not. This matches the cap plus one that StoredLevel accepts.
    const bool possible = (SuckerLevel <= MaxSuckerLevel && SuckerCost() <= _Cash) ||
                          (StackerLevel <= MaxStackerLevel && StackerCost() <= _Cash) ||
                          (SpeedLevel <= MaxSpeedLevel && SpeedCost() <= _Cash);
    GameObject* marker = UpgradeHighLight.Get();
    if (!marker) return;
    // The marker is touched only when its state has to change; otherwise every cash change would
    // start the animation again.
    if (marker->activeSelf() && !possible) {
        marker->SetActive(false);
        if (UpHLanim) UpHLanim->Stop();
    } else if (!marker->activeSelf() && possible) {
        marker->SetActive(true);
        if (UpHLanim) UpHLanim->Play();
    }
}

// Pushes the values derived from the three player levels into the objects that use them. Nothing
// recomputes them by itself, so it has to run after a level changes.
void ChunkManager::RefreshCoefValue() {
    DiggerPower =
        static_cast<float>(CoefData.P_VaccumPowerCoef.GetGeneratedValue(SuckerLevel, 1, 0));
    if (IPlayerStack* stack = stacker.Get())
        stack->SetMaxCount(CoefData.P_StackerCountCoef.GetGeneratedValue(StackerLevel, 10, 0));
    if (player)
        player->MoveSpeed =
            static_cast<float>(CoefData.P_SpeedValueCoef.GetGeneratedValue(SpeedLevel, 10, 0));
    if (IPlayerStack* stack = stacker.Get()) stack->UpdateUI();
}

// ------------------------------------------------------------ progress, stars

float ChunkManager::Progress(int collected) const {
    if (TotalOres <= 0) {
        // Every level has ore; a scene without any shows no progress instead of
        // dividing by zero and handing out every star.
        return 0.0f;
    }
    return static_cast<float>(collected) / static_cast<float>(TotalOres);
}

// When the canvas has the star object, its active state is the answer; the flags kept here serve
// only without it. An index outside 0..2 is reported as not shown.
bool ChunkManager::StarShown(int k) const {
    if (k < 0 || k > 2) return false;
    if (gameCanvas && gameCanvas->Stars[static_cast<size_t>(k)])
        return gameCanvas->Stars[static_cast<size_t>(k)]->activeSelf();
    return starsEarned_[static_cast<size_t>(k)];
}

// Sets both the flag and the canvas star, so StarShown answers true afterwards with or without a
// canvas. The index is not checked and must be 0, 1 or 2.
void ChunkManager::EarnStar(int k) {
    starsEarned_[static_cast<size_t>(k)] = true;
    if (!gameCanvas) return;
    SetShown(gameCanvas->Stars[static_cast<size_t>(k)], true);
    if (gameCanvas->ProgressBarAnim) gameCanvas->ProgressBarAnim->Play();
    if (gameCanvas->StarAnim[static_cast<size_t>(k)])
        gameCanvas->StarAnim[static_cast<size_t>(k)]->Play();
    if (audioManager) audioManager->StarActivated();
}

void ChunkManager::SpawnOre(int i, Vec3 point, bool isDug) {
    if (isDungean) return;
    if (i < 0 || i > 3) {
        Log::Warn("SpawnOre: there is no ore kind {}; nothing freed", i);
        return;
    }
    // Counted before the progress is computed, so the piece just freed can itself earn a star.
    ++CollectedOres;
    if (isDug)
        ++CollectDigOres;
    else
        ++CollectBreakOres;
    if (TotalOres <= 0 && !warnedNoOre_) {
        warnedNoOre_ = true;
        Log::Warn("A piece was freed on a level that counts no ore; progress stays at 0");
    }
    const float p = Progress(CollectedOres);
    if (gameCanvas && gameCanvas->ProgressFill) gameCanvas->ProgressFill->fillAmount = p;
    GameCore* core = GameCore::Instance();

    // With 200 pieces in total the stars fall at 100, 150 and 196. The three tests are
    // independent, so on a level with a single piece one call earns all three. StarShown keeps a
    // star from being earned twice.
    if (p >= kStarThresholds[0] && !StarShown(0)) {
        EarnStar(0);
        if (IRocketPad* rocket = pad.Get()) rocket->SetNextButtonUsable();
        StartCoroutine(turnOff(StarUnlock[0], 2.0f, nullptr));
        if (core) {
            // The next planet is unlocked before the save that records the star.
            core->UnlockedNext();
            SaveWithStars(1);
        }
    }
    if (p >= kStarThresholds[1] && !StarShown(1)) {
        EarnStar(1);
        // Paid before SaveWithStars, so the save made for this star already holds the bonus.
        UpdateCash(kSecondStarCash);
        StartCoroutine(turnOff(StarUnlock[1], 2.5f, nullptr));
        if (core) SaveWithStars(2);
    }
    if (p >= kStarThresholds[2] && !StarShown(2)) {
        EarnStar(2);
        // The joystick hides only behind a coin panel; a planet without one plays on.
        if (gameCanvas && gameCanvas->CoinPanel) {
            if (player && player->joystick) {
                player->joystick->gameObject()->SetActive(false);
                // Remembers that the joystick was hidden here; Update watches the flag and shows
                // it again once the panel is closed.
                joystickHeldByCoinPanel_ = true;
            }
            SetShown(gameCanvas->CoinPanel, true);
        }
        SetShown(Crown, true);
        if (core) {
            if (IQuestManager* quests = core->questManager.Get())
                quests->QuestUpdate(static_cast<int>(QuestType::Collect3Stars));
            SaveWithStars(3);
        }
    }

    // The gem is requested last, after any star has been handled and saved. It carries the value
    // of its ore kind and goes under OresSet if there is one.
    if (GemPool* pool = GemPool::Instance)
        pool->GetFromPool(OreCosts[static_cast<size_t>(i)],
                          OresSet ? &OresSet->transform() : nullptr, point, Identity());
}

// Marks the stars directly instead of through EarnStar, so a restore pays no bonus and saves
// nothing. Loading 150 of 200 marks the first two without giving the second star's cash again.
// TotalOres must be final before this runs, since the fraction depends on it.
void ChunkManager::LoadProgress(int value) {
    CollectedOres = value;
    const float p = Progress(value);
    for (int k = 0; k < 3; ++k)
        if (p >= kStarThresholds[k]) starsEarned_[static_cast<size_t>(k)] = true;
    if (gameCanvas) gameCanvas->LoadProgress(p);
}

// Runs as a coroutine: the object is visible for the delay, then hidden, and Des, if given, is
// destroyed. Both references are tested again after the wait, as either object may be gone by
// then.
Task ChunkManager::turnOff(Ref<GameObject> go, float delay, Ref<GameObject> Des) {
    SetShown(go, true);
    co_await WaitForSeconds(delay);
    SetShown(go, false);
    if (Des) Destroy(Des.Get());
}

// --------------------------------------------------------------------- chunks

void ChunkManager::ChangeChunck(const std::vector<Ref<DigChunk>>& chunks, DigChunk* chunk) {
    curChunk = chunk;
    // The copy starts as everything awake and loses each chunk that is wanted again; what remains
    // is put to sleep. From A, B, C to B, C, D: B and C stay untouched, D wakes, and A is left
    // over and sleeps. New chunks wake before old ones sleep.
    std::vector<Ref<DigChunk>> old = LoadedChunks;
    for (const Ref<DigChunk>& c : chunks) {
        if (!c) continue;
        auto kept = std::find(old.begin(), old.end(), c);
        if (kept != old.end()) {
            old.erase(kept);  // it stays awake
            continue;
        }
        c->ActivateChunk();
        c->loaded = true;
        LoadedChunks.push_back(c);
    }
    for (const Ref<DigChunk>& c : old) {
        // The entry is removed before the null test, so an empty reference leaves the list as
        // well.
        auto it = std::find(LoadedChunks.begin(), LoadedChunks.end(), c);
        if (it != LoadedChunks.end()) LoadedChunks.erase(it);
        if (!c) continue;
        c->DeactivateChunck();
        c->loaded = false;
    }
}

DigChunk* ChunkManager::GetCurChunk() const {
    return curChunk.Get();
}

void ChunkManager::LoadChunk(DigChunk* chunk) {
    if (!chunk) return;
    Ref<DigChunk> c(chunk);
    // A chunk is woken only on its first entry, but each call adds one, so the list counts how
    // often a chunk was asked for.
    if (std::find(LoadedChunks.begin(), LoadedChunks.end(), c) == LoadedChunks.end())
        chunk->ActivateChunk();
    LoadedChunks.push_back(c);
    chunk->loaded = true;
}

void ChunkManager::UnloadChunk(DigChunk* chunk) {
    if (!chunk) return;
    Ref<DigChunk> c(chunk);
    auto it = std::find(LoadedChunks.begin(), LoadedChunks.end(), c);
    if (it != LoadedChunks.end()) LoadedChunks.erase(it);
    // One entry was removed above; the chunk goes to sleep only when no other request for it
    // remains.
    if (std::find(LoadedChunks.begin(), LoadedChunks.end(), c) == LoadedChunks.end())
        chunk->DeactivateChunck();
    chunk->loaded = false;
}

// ---------------------------------------------------------------------- bombs

void ChunkManager::AddBomb() {
    // The stock grows even without a canvas; only the button and its number need one.
    ++Bombs;
    if (!gameCanvas) return;
    SetShown(gameCanvas->BombButton, true);
    if (gameCanvas->BombCount) gameCanvas->BombCount->text = std::to_string(Bombs);
}

std::string ChunkManager::SpawnBomb() {
    if (Bombs <= 0) {
        // The button hides at 0; a late tap must not make a bomb out of nothing.
        Log::Warn("SpawnBomb: no bombs in stock");
        return "0";
    }
    --Bombs;
    if (BombPrefab && player)
        BombPrefab.Instantiate(nullptr, player->transform().position(), Identity());
    if (Bombs <= 0 && gameCanvas) SetShown(gameCanvas->BombButton, false);
    if (audioManager) audioManager->ButtonClickSound();
    if (GameCore* core = GameCore::Instance())
        if (IQuestManager* quests = core->questManager.Get())
            quests->QuestUpdate(static_cast<int>(QuestType::UseDynamite));
    // The remaining stock is returned as text; the early exit above answers in the same form.
    return std::to_string(Bombs);
}

void ChunkManager::SetBombs(int value) {
    // A negative count becomes 0. The button is only ever shown here, never hidden.
    Bombs = std::max(value, 0);
    if (Bombs > 0 && gameCanvas) {
        SetShown(gameCanvas->BombButton, true);
        if (gameCanvas->BombCount) gameCanvas->BombCount->text = std::to_string(Bombs);
    }
}

// Hiding always works, while showing needs at least one bomb in stock.
void ChunkManager::SetBombButton(bool value) {
    if (!gameCanvas) return;
    if (!value)
        SetShown(gameCanvas->BombButton, false);
    else if (Bombs > 0)
        SetShown(gameCanvas->BombButton, true);
}

// ---------------------------------------------------------------------- other

void ChunkManager::SetGPButton(bool value) {
    if (gameCanvas) gameCanvas->SetGPButton(value);
}

void ChunkManager::SetBonusVisited(bool value) {
    bonusVisited = value;
    // Passing false only resets the flag; a gate that was destroyed does not come back.
    if (value && bonusEntry) Destroy(bonusEntry.Get());
}

void ChunkManager::ArtifactCollected(GameObject* fossil) {
    if (!fossil) return;
    // The local placement is reset after the change of parent, so the fossil lands exactly on
    // fossilPoint. With no such point it keeps its parent and is reset relative to that.
    if (fossilPoint) fossil->transform().SetParent(&fossilPoint->transform(), false);
    fossil->transform().SetLocalPosition(Vec3(0.0f));
    fossil->transform().SetLocalRotation(Identity());
    fossil->transform().SetLocalScale(Vec3(1.0f));
    // The fossil is passed as the object to destroy, so it disappears together with the highlight
    // after 4 s.
    StartCoroutine(turnOff(fossilHighlight, 4.0f, fossil));
}

void ChunkManager::SaveLevelFile() {
    if (ISaveDataManager* saver = saveDataManager.Get()) {
        saver->SaveJsonData();
        return;
    }
    if (isLoaded && GameCore::Instance()) SaveData();
}

// The save manager stores the stars once the file holding the progress that
// earned them is on the disk, so the two never disagree after a restart.
void ChunkManager::SaveWithStars(int stars) {
    if (ISaveDataManager* saver = saveDataManager.Get()) {
        saver->SaveJsonData();
        return;
    }
    // Only this path uses the star count passed in; progress is written first and the stars after
    // it.
    if (isLoaded) SaveData();
    if (GameCore* core = GameCore::Instance()) core->UpdateStars(core->CurLevel, stars);
}

void ChunkManager::Cleared(const std::string& Target) {
    if (gameCanvas) SetShown(gameCanvas->GamePanel, false);
    if (IWorkerStation* workers = workerController.Get()) workers->LevelEnd();
    // Set before the save, so code that reads the flag while saving sees it. Only leaving for the
    // next planet with at least 98 % sets it; the side levels never do.
    if (Progress(CollectedOres) >= kStarThresholds[2] && Target == "Next") isCleared = true;
    SaveLevelFile();

    Ref<ChunkManager> self(this);
    std::function<void()> exit;
    if (Target == "Next") {
        exit = [self] { self->Next(); };
    } else if (Target == "BonusLevel") {
        exit = [self] { self->BonusLevel(); };
    } else if (Target == "Bonus2Level") {
        exit = [self] { self->Bonus2Level(); };
    } else if (Target == "DungeonLevel") {
        exit = [self] { self->DungeonLevel(); };
    } else {
        // The player has already left the level; going on beats being stuck.
        Log::Error("Cleared(\"{}\"): no such exit; going on to the next planet", Target);
        exit = [self] { self->Next(); };
    }
    // The level is saved at once but left 3 s later, so the exit is kept as a function until then.
    Invoke(exit, 3.0f);
}

void ChunkManager::Next() {
    GameCore* core = GameCore::Instance();
    if (!core) return;
    if (gameCanvas)
        gameCanvas->ShowRateUsPopupAfterLevelComplete();
    else
        KovoRateUs::Popup();
    // Sound is muted before GameCore takes over; the side-level exits below do the same, and
    // nothing in this class turns it up again.
    AudioListener::SetVolume(0.0f);
    core->LevelEnd();
}

void ChunkManager::BonusLevel() {
    if (GameCore* core = GameCore::Instance()) {
        AudioListener::SetVolume(0.0f);
        core->BonusLevel();
    }
}

void ChunkManager::Bonus2Level() {
    if (GameCore* core = GameCore::Instance()) {
        AudioListener::SetVolume(0.0f);
        core->Bonus2Level();
    }
}

void ChunkManager::DungeonLevel() {
    if (GameCore* core = GameCore::Instance()) {
        AudioListener::SetVolume(0.0f);
        core->DugeonLevel();
    }
}

}  // namespace siphon
