/*
 * Holds the state of the running level and connects its parts: wallet, upgrade levels, digging
 * progress and stars, awake terrain chunks, bombs and saving. Awake restores stored values and
 * schedules the terrain and ores; Start turns the levels into working values and counts what can
 * be dug. From then on, chunks report freed ore to SpawnOre, which advances the progress and may
 * earn stars, and those pay, unlock and save. Cleared saves and leaves for the next scene after a
 * delay. Optional parts are reached through links that are tested at each use, so a level can lack
 * them.
 */
#include "game/levels/ChunkManager.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Animation.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/core/GameCore.h"
#include "game/core/PrefKeys.h"
#include "game/core/QuestType.h"
#include "game/core/SetShown.h"
#include "game/core/Tags.h"
#include "game/ore/GemPool.h"
#include "game/ore/Ore.h"
#include "game/player/PlayerCtrl.h"
#include "game/publisher/Kovo.h"
#include "game/terrain/DigChunk.h"
#include "game/terrain/DigManager.h"
#include "game/terrain/Digger.h"
#include "game/ui/AudioManager.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

// A stored upgrade level comes from a file that may be damaged or edited. It
// is kept within what play can reach: 1 up to one past the highest cap of the
// planets opened so far, so a level bought on a later planet stays when the
// player flies back to an earlier one.
int StoredLevel(std::string_view key, int stored, const std::vector<int>& limits, int reach) {
    // Starting at 1 keeps the range valid for std::clamp even when there are no caps. With caps
    // {0, 3, 5} and reach 2, top becomes 6, so a stored 9 plays as 6 and a stored 0 as 1.
    int top = 1;
    // The size test ends the loop when reach is INT_MAX, long before planet could overflow.
    for (int planet = 0; planet <= reach && planet < static_cast<int>(limits.size()); ++planet)
        top = std::max(top, limits[static_cast<std::size_t>(planet)] + 1);
    const int level = std::clamp(stored, 1, top);
    if (level != stored)
        Log::Warn("Stored \"{}\" {} is outside 1..{}; playing with {}", key, stored, top, level);
    return level;
}

// Counts active objects with the tag in every loaded scene. The tree is walked with an explicit
// list instead of recursion; the order of visits does not matter for a count.
int CountTagged(std::string_view tag) {
    int n = 0;
    for (Scene* scene : World::Get().LoadedScenes())
        for (Transform* root : scene->rootTransforms()) {
            std::vector<Transform*> open{root};
            while (!open.empty()) {
                Transform* t = open.back();
                open.pop_back();
                // Skips the whole branch, since nothing below an inactive object is active in the
                // hierarchy.
                if (!t->gameObject()->activeInHierarchy()) continue;
                if (t->gameObject()->CompareTag(tag)) ++n;
                for (Transform* child : t->children()) open.push_back(child);
            }
        }
    return n;
}

}  // namespace

// ------------------------------------------------------------------ lifecycle

void ChunkManager::Awake() {
    instance_ = this;
    // The core asks the running level for its rewards and notices.
    if (GameCore* core = GameCore::Instance()) core->level = this;
    for (const AbilityRow& row : PlayerAbilities()) LevelRef(row.ability) = row.key.Get();
    AMStackerLevel = prefs::kAMStackerLevel.Get();
    AMSpeedLevel = prefs::kAMSpeedLevel.Get();
    W1Level = prefs::kW1Level.Get();
    W2Level = prefs::kW2Level.Get();
    // Comes after all levels are read and before the cash is restored, because UpdateCash judges
    // the upgrade marker and should do so with levels in range.
    ClampStoredLevels();
    if (IAutoMinerPad* miner = spawner.Get(); miner && prefs::kMinerUnlocked.Get() == 1)
        miner->Spawn();

    // Both amounts start from 0, so this sets them and their counters.
    UpdateCash(prefs::kCash.Get());
    UpdateCoins(prefs::kCoins.Get());
    // Refilled on every Awake, which makes the allowance count per visit.
    ADUpgradeUsed = tuning.videoUpgradesPerVisit;

    Ref<ChunkManager> self(this);
    // The ores below wait slightly longer, so the terrain is created before the loose pieces.
    Invoke([self] { self->SpawnTerrain(); }, 0.05f);
    // A dungeon stops here: it has no loose ores, restores no planet file and does not set
    // isLoaded, so the handlers for leaving the app do not save from it.
    if (isDungean) return;
    Invoke([self] { self->SpawnOres(); }, 0.075f);

    GameCore* core = GameCore::Instance();
    if (!core) return;
    Ref<GameCore> coreRef(core);
    // Holds the core by Ref and tests it when the timer fires, as the core may be gone by then.
    auto liftCover = [coreRef] {
        if (coreRef) coreRef->loaded();
    };
    // With planet 3 unlocked, playing planet 4 returns here. isLoaded is not set on this path,
    // which keeps SaveLevelFile and the app handlers from calling SaveData.
    if (core->UnlockedLevel < core->CurLevel) {
        // A planet beyond the unlocked range is played but never saved.
        Invoke(liftCover, 0.1f);
        return;
    }
    if (ISaveDataManager* saver = saveDataManager.Get()) {
        // The save manager lifts the loading cover itself, so liftCover is scheduled only on the
        // paths without one.
        saver->ScheduleRestore(core->LoadFlag(core->CurLevel));
    } else {
        if (core->GetLoad(core->CurLevel) == 1)
            Log::Warn(
                "Planet {} has a save to restore but its scene has no save manager; "
                "starting it fresh",
                core->CurLevel);
        Invoke(liftCover, 0.1f);
    }
    isLoaded = true;

    core->RewardButtonShown("freeGoldCoin");
    // The panel appears only while the reward is uncollected and the tutorial preference is 1.
    if (prefs::kRewardCollected.Get() == 0 && prefs::kTut.Get() == 1 && gameCanvas)
        gameCanvas->ShowRewardPanel();
    ReadCaps(core->CurLevel);
}

void ChunkManager::ClampStoredLevels() {
    const GameCore* core = GameCore::Instance();
    // The farther of the current and the unlocked planet counts: back on planet 2 with 5 unlocked,
    // the caps up to planet 5 apply. Without a core the reach is unknown, so every planet's cap is
    // considered rather than cutting levels down.
    const int reach = core ? std::max(core->CurLevel, core->UnlockedLevel) : INT_MAX;
    const LevelLimits& l = levelLimits;
    // Each ability row names its own cap array through a member pointer, so a new player ability
    // is covered here without another line.
    for (const AbilityRow& row : PlayerAbilities())
        LevelRef(row.ability) =
            StoredLevel(row.key.name, LevelRef(row.ability), l.*row.caps, reach);
    AMStackerLevel =
        StoredLevel(prefs::kAMStackerLevel.name, AMStackerLevel, l.amStackLimits, reach);
    AMSpeedLevel = StoredLevel(prefs::kAMSpeedLevel.name, AMSpeedLevel, l.amSpeedLimits, reach);
    W1Level = StoredLevel(prefs::kW1Level.name, W1Level, l.W1Limits, reach);
    W2Level = StoredLevel(prefs::kW2Level.name, W2Level, l.W2Limits, reach);
}

void ChunkManager::Start() {
    // Awake restored only the level numbers; this turns them into vacuum power, stack capacity and
    // walking speed.
    RefreshCoefValue();
    GameCore* core = GameCore::Instance();
    if (core && core->questMarker && gameCanvas) gameCanvas->QuestHightLight();
    if (isDungean) return;
    // The cash was restored before the level's maxima were known: judge it again.
    CheckUpgradeMarker();

    if (IPlayerStack* stack = stacker.Get()) stack->UpdateUI();
    if (IAutoMinerStation* station = aMUpgrader.Get()) station->CheckValue();
    // The link is copied into the timer and looked up when it fires, so a station that has
    // disappeared by then is skipped.
    Link<IWorkerStation> workers = workerController;
    Invoke(
        [workers] {
            if (IWorkerStation* w = workers.Get()) w->CheckValue();
        },
        0.2f);

    for (Ore* piece : FindObjectsOfType<Ore>()) TotalCast += piece->Cost;
    // Must come before the dig objects are valued below, which uses OreCosts[3]. An empty slot
    // keeps the cost it already has.
    for (size_t k = 0; k < Ores.size(); ++k)
        if (Ores[k]) OreCosts[k] = Ore::CostOf(Ores[k]);
    const int n = CountTagged(Tags::kDigObject);
    // Each tagged dig object stands for three pieces of ore kind 3. Four objects at a cost of 5
    // add 4 * 3 * 5 = 60 to the value and 12 to each piece count.
    TotalCast += n * 3 * OreCosts[3];
    TotalOres += 3 * n;
    TotalBreakOres += 3 * n;
    DigObjectCount = n;

    if (IRocketPad* rocket = pad.Get()) rocket->LoadPanets();
}

void ChunkManager::OnDestroy() {
    // Cleared only if it still points here, because another level may already have registered
    // itself in its own Awake.
    if (instance_ == this) instance_ = nullptr;
}

// Each template is made once; what it was made from (the baked planet, the shared
// chunk meshes) goes with it instead of staying as long as the planet does.
void ChunkManager::SpawnTerrain() {
    if (!Terrain) return;
    // Taking the template out of the member also makes a second call return at the test above
    // instead of building the terrain twice.
    const Template terrain = std::exchange(Terrain, Template());
    GameObject* soil = terrain.Instantiate(nullptr, Vec3(0.0f), Identity());
    if (!soil) return;
    digManager = soil->GetComponentInChildren<DigManager>(true);
    // AttachChunk connects each chunk's events to this level; without it, dug ore would not reach
    // SpawnOre.
    for (DigChunk* chunk : soil->GetComponentsInChildren<DigChunk>(true)) AttachChunk(chunk);
}

void ChunkManager::SpawnOres() {
    if (!ExtraOres) return;
    const Template ores = std::exchange(ExtraOres, Template());
    GameObject* loose = ores.Instantiate(nullptr, Vec3(0.0f), Identity());
    // Loose pieces go back to the pool once sold, like the ones the pool made.
    if (GemPool* pool = gemPool.Get()) pool->Adopt(loose);
}

// While the level has no save manager, leaving the app must still keep the
// player's cash and levels.
void ChunkManager::OnApplicationFocus(bool hasFocus) {
    // Does nothing when a save manager exists. The isLoaded test leaves out dungeons and planets
    // beyond the unlocked range, for which Awake does not set it.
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
    // The argument is a change, not a new total: purchases pass the negative price. Each change
    // can make an upgrade affordable or not, so the marker is judged again afterwards.
    wallet.UpdateCash(i, gameCanvas.Get());
    if (!isDungean) CheckUpgradeMarker();
}

void ChunkManager::UpdateCoins(int i) {
    wallet.UpdateCoins(i, gameCanvas.Get());
}

void ChunkManager::SaveEco() {
    wallet.Save();
}

// Writes the upgrade levels and the wallet to the preferences. Digging progress and stars are not
// part of it; SaveWithStars handles the stars.
void ChunkManager::SaveData() {
    for (const AbilityRow& row : PlayerAbilities()) row.key.Set(LevelOf(row.ability));
    prefs::kAMStackerLevel.Set(AMStackerLevel);
    prefs::kAMSpeedLevel.Set(AMSpeedLevel);
    prefs::kW1Level.Set(W1Level);
    prefs::kW2Level.Set(W2Level);
    SaveEco();
}

void ChunkManager::CheckUpgradeMarker() {
    const bool possible = AnyUpgradeAffordable();
    GameObject* marker = UpgradeHighLight.Get();
    if (!marker) return;
    // Acts only when the marker's state has to change. This is called on every cash change, and
    // playing the animation each time would restart it over and over.
    if (marker->activeSelf() && !possible) {
        marker->SetActive(false);
        if (UpHLanim) UpHLanim->Stop();
    } else if (!marker->activeSelf() && possible) {
        marker->SetActive(true);
        if (UpHLanim) UpHLanim->Play();
    }
}

int ChunkManager::StackCapacity() const {
    return AbilityValue(AbilityOf(Ability::Stack), CoefData, tuning, StackerLevel);
}

float ChunkManager::VacuumFormulaPower() const {
    return static_cast<float>(
        AbilityValue(AbilityOf(Ability::Vacuum), CoefData, tuning, SuckerLevel));
}

float ChunkManager::WalkPush() const {
    return static_cast<float>(
        AbilityValue(AbilityOf(Ability::Speed), CoefData, tuning, SpeedLevel));
}

bool ChunkManager::HapticsOn() const {
    return gameCanvas && gameCanvas->isHaptic;
}

// Derives every player value from its level again, so it can be called repeatedly without adding
// anything up. The capacity is set before UpdateUI so that the counter shows the new one. A
// missing stack or player is skipped.
void ChunkManager::RefreshCoefValue() {
    DiggerPower = VacuumFormulaPower();
    if (IPlayerStack* stack = stacker.Get()) stack->SetMaxCount(StackCapacity());
    if (player) player->MoveSpeed = WalkPush();
    if (IPlayerStack* stack = stacker.Get()) stack->UpdateUI();
}

// ------------------------------------------------------------ progress, stars

float ChunkManager::Progress(int collected) const {
    return progress.Share(collected);
}

bool ChunkManager::StarShown(int k) const {
    return progress.StarShown(k, gameCanvas.Get());
}

// Counts one freed piece, updates the bar, hands out any star now due and takes a piece from the
// pool. Attached chunks call it with isDug set.
void ChunkManager::SpawnOre(int i, Vec3 point, bool isDug) {
    if (isDungean) return;
    // The kind indexes OreCosts, so a bad one is dropped before it is counted and changes neither
    // progress nor stars.
    if (i < 0 || i > 3) {
        Log::Warn("SpawnOre: there is no ore kind {}; nothing freed", i);
        return;
    }
    // Counted before the share is read, so the piece that reaches a threshold earns the star
    // itself rather than the next piece.
    progress.CountFreed(isDug);
    const float p = progress.Share();
    if (gameCanvas) gameCanvas->ShowProgress(p);
    // Every threshold is tested because one piece may pass more than one when there are few
    // pieces. The stars are then earned in order, and StarShown keeps a star from being paid
    // again.
    for (int k = 0; k < 3; ++k)
        if (p >= tuning.starThresholds[static_cast<size_t>(k)] && !StarShown(k)) EarnStar(k);

    if (GemPool* pool = gemPool.Get())
        pool->GetFromPool(OreCosts[static_cast<size_t>(i)],
                          OresSet ? &OresSet->transform() : nullptr, point, Identity());
}

// The rewards of each star: the first opens the next planet, the second pays,
// the third ends the planet's play behind the coin panel.
void ChunkManager::EarnStar(int k) {
    progress.ShowStar(k, gameCanvas.Get(), audioManager.Get());
    GameCore* core = GameCore::Instance();
    switch (k) {
        case 0:
            if (IRocketPad* rocket = pad.Get()) rocket->SetNextButtonUsable();
            StartCoroutine(turnOff(StarUnlock[0], StarUnlockSeconds[0], nullptr));
            if (core) {
                // The next planet is unlocked before the save, so the unlock is already in place
                // when the star is stored.
                core->UnlockedNext();
                SaveWithStars(1);
            }
            break;
        case 1:
            // Paid before SaveWithStars(2), so the saved cash includes the reward. Without a core
            // the amount is that of planet 1.
            UpdateCash(tuning.SecondStarCash(core ? core->CurLevel : 1));
            StartCoroutine(turnOff(StarUnlock[1], StarUnlockSeconds[1], nullptr));
            if (core) SaveWithStars(2);
            break;
        default:
            // The joystick hides only behind a coin panel, which gives it back
            // when it closes; a planet without one plays on.
            if (gameCanvas && gameCanvas->CoinPanel) {
                if (player && player->joystick) player->joystick->gameObject()->SetActive(false);
                gameCanvas->ShowCoinPanel();
            }
            SetShown(Crown, true);
            if (core) {
                // The quest is told before the save, like the other rewards of a star.
                if (IQuestManager* quests = core->questManager.Get())
                    quests->QuestUpdate(static_cast<int>(QuestType::Collect3Stars));
                SaveWithStars(3);
            }
            break;
    }
}

void ChunkManager::LoadProgress(int value) {
    // Replaces the progress with a restored value. It does not go through EarnStar, so restoring
    // pays no second-star cash and opens no coin panel.
    progress.Load(value, tuning.starThresholds);
    const float p = progress.Share();
    if (!gameCanvas) return;
    // A restore that brings the first star opens the next planet's button too.
    const bool firstStarBefore = gameCanvas->StarOnBar(0).value_or(true);
    gameCanvas->LoadProgress(p);
    // Acts only if the first star was off before the restore and is on after it. The two defaults
    // differ on purpose: if the bar has no such star, it reads as already shown before and as not
    // shown after, and the button is left alone.
    if (!firstStarBefore && gameCanvas->StarOnBar(0).value_or(false))
        if (IRocketPad* rocket = pad.Get()) rocket->SetNextButtonUsable();
}

// Shows an object, waits, hides it and then destroys Des if one was given. The Refs are taken by
// value because the coroutine outlives the call, and either object may be gone when the wait ends.
Task ChunkManager::turnOff(Ref<GameObject> go, float delay, Ref<GameObject> Des) {
    SetShown(go, true);
    co_await WaitForSeconds(delay);
    SetShown(go, false);
    if (Des) Destroy(Des.Get());
}

// --------------------------------------------------------------------- chunks

void ChunkManager::ChangeChunck(const std::vector<Ref<DigChunk>>& chunks, DigChunk* chunk) {
    // Makes the given chunks the awake set, touching only the differences. With A, B and C awake
    // and B, C and D wanted, D is woken, A is put to sleep, and B and C are left alone.
    curChunk = chunk;
    // A copy, because LoadedChunks is changed below. Each chunk that stays is crossed off, and
    // whatever remains at the end is no longer wanted.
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
        auto it = std::find(LoadedChunks.begin(), LoadedChunks.end(), c);
        if (it != LoadedChunks.end()) LoadedChunks.erase(it);
        // A chunk that no longer exists is still removed from the list above, but there is nothing
        // left to put to sleep.
        if (!c) continue;
        c->DeactivateChunck();
        c->loaded = false;
    }
}

void ChunkManager::AttachChunk(DigChunk* chunk) {
    // Heard once: a second attach would free every piece twice.
    if (!chunk || chunk->level.component() == this) return;
    // This link is also the mark that the guard above tests, so it is set together with the
    // listeners.
    chunk->level = this;
    Ref<ChunkManager> self(this);
    // The listener holds a Ref and tests it on every event, since a chunk may still report after
    // this level is destroyed.
    chunk->OreFreed.AddListener([self](int kind, Vec3 at) {
        if (self) self->SpawnOre(kind, at, true);
    });
    // The player's vacuum shows which sections the last pass dug.
    chunk->SectionsDug.AddListener([self](std::array<bool, 3> sections) {
        if (!self || !self->player || !self->player->digger) return;
        const bool isOn[3] = {sections[0], sections[1], sections[2]};
        self->player->digger->HandleEffects(isOn);
    });
}

void ChunkManager::GrantFreeCoins() {
    if (gameCanvas)
        if (ICoinBurst* burst = gameCanvas->coinBurst.Get()) burst->Play();
    // The coins are paid even when there is no canvas to play the burst.
    UpdateCoins(tuning.freeCoinReward);
}

void ChunkManager::ShowNoAdsNotice() {
    if (NoADs) NoADs->Play();
}

// The result tells the caller whether there was a canvas to notify; the notice itself comes later.
bool ChunkManager::ShowcaseLoaded() {
    GameCanvas* canvas = gameCanvas.Get();
    if (!canvas) return false;
    // A moment later, so the showcase's own start-up has run.
    Ref<GameCanvas> target(canvas);
    // The timer belongs to the canvas rather than to this level, and the Ref is tested again when
    // it fires.
    canvas->Invoke(
        [target] {
            if (target) target->ShowcaseLoaded();
        },
        0.1f);
    return true;
}

// Adds to the totals that Start also adds to, so the order of the two does not matter. A chunk
// must report once only, as a second report would count twice.
void ChunkManager::AddChunkOre(int cast, int ores, int digOres) {
    TotalCast += cast;
    TotalOres += ores;
    TotalDigOres += digOres;
}

void ChunkManager::PlayerInChunk(DigChunk& chunk, bool entered) {
    // Staying in a chunk wakes its neighbourhood only when no chunk is current
    // (the player came back without a fresh entry).
    if (entered || !curChunk) ChangeChunck(chunk.NeighbourChunks, &chunk);
}

void ChunkManager::PlayerLeftChunk(DigChunk& chunk) {
    // Neighbouring volumes can overlap: when the player enters B before leaving A, curChunk is
    // already B, and leaving A must not clear it.
    if (curChunk == &chunk) curChunk = nullptr;
}

void ChunkManager::PlayStoneCollect(int index) {
    if (player && player->digger) player->digger->PlayStoneCollect(index);
}

std::optional<Vec2> ChunkManager::CashCounterPixel() const {
    return gameCanvas ? gameCanvas->CashCounterPixel() : std::nullopt;
}

// The panel and the sound still come when the fossil is null, as ArtifactCollected returns early
// for it.
void ChunkManager::FossilFound(GameObject* fossil) {
    ArtifactCollected(fossil);
    if (gameCanvas) gameCanvas->ShowFossilFound();
    if (audioManager) audioManager->PlayCollect();
}

DigChunk* ChunkManager::GetCurChunk() const {
    return curChunk.Get();
}

void ChunkManager::LoadChunk(DigChunk* chunk) {
    if (!chunk) return;
    Ref<DigChunk> c(chunk);
    // Looked up before the entry is added, so the chunk is activated only if it was not listed
    // yet.
    if (std::find(LoadedChunks.begin(), LoadedChunks.end(), c) == LoadedChunks.end())
        chunk->ActivateChunk();
    // Every call adds an entry, even for a chunk already listed, and UnloadChunk removes one.
    // After two loads and one unload an entry remains, and the chunk is not deactivated.
    LoadedChunks.push_back(c);
    chunk->loaded = true;
}

void ChunkManager::UnloadChunk(DigChunk* chunk) {
    if (!chunk) return;
    Ref<DigChunk> c(chunk);
    auto it = std::find(LoadedChunks.begin(), LoadedChunks.end(), c);
    if (it != LoadedChunks.end()) LoadedChunks.erase(it);
    // Searched again after the removal, because another entry may still hold the chunk awake. A
    // chunk that was not listed at all is deactivated too.
    if (std::find(LoadedChunks.begin(), LoadedChunks.end(), c) == LoadedChunks.end())
        chunk->DeactivateChunck();
    chunk->loaded = false;
}

// ---------------------------------------------------------------------- bombs

void ChunkManager::AddBomb() {
    ++Bombs;
    if (gameCanvas) gameCanvas->ShowBombs(Bombs);
}

// Returns the remaining stock as text: with two bombs it gives "1" and with none "0".
std::string ChunkManager::SpawnBomb() {
    if (Bombs <= 0) {
        // The button hides at 0; a late tap must not make a bomb out of nothing.
        Log::Warn("SpawnBomb: no bombs in stock");
        return "0";
    }
    --Bombs;
    if (BombPrefab && player)
        BombPrefab.Instantiate(nullptr, player->transform().position(), Identity());
    // Tested after the stock went down, so using the last bomb hides the button at once.
    if (Bombs <= 0 && gameCanvas) gameCanvas->HideBombButton();
    if (audioManager) audioManager->ButtonClickSound();
    if (GameCore* core = GameCore::Instance())
        if (IQuestManager* quests = core->questManager.Get())
            quests->QuestUpdate(static_cast<int>(QuestType::UseDynamite));
    return std::to_string(Bombs);
}

void ChunkManager::SetBombs(int value) {
    // A negative value, for instance from a damaged save, counts as no bombs.
    Bombs = std::max(value, 0);
    if (Bombs > 0 && gameCanvas) gameCanvas->ShowBombs(Bombs);
}

// Asking for the button does not guarantee it: with no bombs in stock it stays as it is.
void ChunkManager::SetBombButton(bool value) {
    if (!gameCanvas) return;
    if (!value)
        gameCanvas->HideBombButton();
    else if (Bombs > 0)
        gameCanvas->ShowBombs(Bombs);
}

// ---------------------------------------------------------------------- other

void ChunkManager::SetGPButton(bool value) {
    if (gameCanvas) gameCanvas->SetGPButton(value);
}

void ChunkManager::SetBonusVisited(bool value) {
    bonusVisited = value;
    // Destroying the entry cannot be undone here; a later call with false only resets the flag.
    if (value && bonusEntry) Destroy(bonusEntry.Get());
}

void ChunkManager::ArtifactCollected(GameObject* fossil) {
    if (!fossil) return;
    // The parent is set first, because the position, rotation and scale below are local. Together
    // they place the fossil exactly on fossilPoint.
    if (fossilPoint) fossil->transform().SetParent(&fossilPoint->transform(), false);
    fossil->transform().SetLocalPosition(Vec3(0.0f));
    fossil->transform().SetLocalRotation(Identity());
    fossil->transform().SetLocalScale(Vec3(1.0f));
    // The fossil is handed over as the object to destroy, so it disappears with the highlight
    // after four seconds.
    StartCoroutine(turnOff(fossilHighlight, 4.0f, fossil));
}

// Uses the planet's save file where there is a manager. Otherwise only the wallet and upgrade
// levels are kept, and only on a level for which Awake set isLoaded.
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
    // The wallet and levels are written before the stars, so the reward of a star is stored ahead
    // of the star itself.
    if (isLoaded) SaveData();
    if (GameCore* core = GameCore::Instance()) core->UpdateStars(core->CurLevel, stars);
}

void ChunkManager::Cleared(const std::string& Target) {
    if (gameCanvas) gameCanvas->ShowGamePanel(false);
    if (IWorkerStation* workers = workerController.Get()) workers->LevelEnd();
    // Set before the save below, so the flag is already up when the level is written. It takes
    // both the third star's threshold and the exit to the next planet; a trip to a side level does
    // not clear the planet.
    if (Progress(CollectedOres) >= tuning.starThresholds[2] && Target == "Next") isCleared = true;
    SaveLevelFile();

    Ref<ChunkManager> self(this);
    // The exit is chosen now but runs three seconds later, after the save above has been
    // requested. An unknown target takes the same path as "Next" but does not set isCleared.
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
    Invoke(exit, 3.0f);
}

void ChunkManager::Next() {
    GameCore* core = GameCore::Instance();
    if (!core) return;
    // The rating popup goes through the canvas if there is one and is asked for directly
    // otherwise; both happen before LevelEnd leaves the planet.
    if (gameCanvas)
        gameCanvas->ShowRateUsPopupAfterLevelComplete();
    else
        KovoRateUs::Popup();
    AudioListener::SetVolume(0.0f);
    core->LevelEnd();
}

// A side level is left for muted, like the next planet.
void ChunkManager::LeaveFor(void (GameCore::*exit)()) {
    if (GameCore* core = GameCore::Instance()) {
        AudioListener::SetVolume(0.0f);
        (core->*exit)();
    }
}

void ChunkManager::BonusLevel() {
    LeaveFor(&GameCore::BonusLevel);
}

void ChunkManager::Bonus2Level() {
    LeaveFor(&GameCore::Bonus2Level);
}

void ChunkManager::DungeonLevel() {
    LeaveFor(&GameCore::DugeonLevel);
}

}  // namespace siphon
