/*
 * Runs the popup where the player buys and enlarges two workers. CheckValue must come first: it
 * copies the levels, the price and capacity formulas and their rounding from the level state.
 * Stepping into the trigger then looks up the planet's caps, and CheckCosts redraws both rows. A
 * purchase goes through Upgrade, which raises the level here, writes it back to the level state,
 * resizes the worker's stack, redraws the popup and asks for a save.
 */
#include "game/automation/WorkerController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/automation/Worker.h"
#include "game/automation/WorkerStacker.h"
#include "game/core/GameCore.h"
#include "game/core/QuestType.h"
#include "game/economy/Abilities.h"
#include "game/levels/ChunkManager.h"
#include "game/ui/AudioManager.h"

namespace siphon {

// One worker's fields, so both rows run the same code.
struct WorkerController::Side {
    // References, not copies: raising s.level in Upgrade raises W1Level or W2Level itself. Of
    // fills the fields by position, so their order must match both of its lists.
    Ref<Worker>& worker;
    int& level;
    int& maxLevel;
    CoefSet& costs;
    CoefSet& count;
    Ref<Button>& up;
    Ref<Text>& cost;
    Ref<Text>& text;
    Ref<Text>& curText;
    Ref<Text>& next;
    Ref<GameObject>& nextLevel;
    const char* target;  ///< analytics name
    QuestType unlock;
    Ability ability;
};

namespace {

void SetText(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The worker's home is its parent: showing it hires the worker.
void ShowWorker(const Ref<Worker>& worker, bool shown) {
    if (!worker) return;
    Transform* home = worker->transform().parent();
    (home ? home->gameObject() : worker->gameObject())->SetActive(shown);
}

// Replaces the stacker's own default capacity; a worker without a stacker is left alone.
void SetCapacity(const Ref<Worker>& worker, int capacity) {
    if (worker && worker->stacker) worker->stacker->MaxCount = capacity;
}

}  // namespace

// Any number other than 1 selects the second worker.
WorkerController::Side WorkerController::Of(int worker) {
    if (worker == 1)
        return {Worker1,
                W1Level,
                MaxW1Level,
                W1Costs,
                W1StackerCount,
                W1Up,
                W1Cost,
                W1Text,
                W1CurText,
                W1Next,
                W1NextLevel,
                "Worker1",
                QuestType::Worker1Unlock,
                Ability::Worker1};
    return {Worker2,
            W2Level,
            MaxW2Level,
            W2Costs,
            W2StackerCount,
            W2Up,
            W2Cost,
            W2Text,
            W2CurText,
            W2Next,
            W2NextLevel,
            "Worker2",
            QuestType::Worker2Unlock,
            Ability::Worker2};
}

// The first worker's offset and rounding serve both rows. With an offset of 1, for example, level
// 3 reads the formula at 4.
int WorkerController::Price(const CoefSet& costs, int level) const {
    const int at = level + AbilityOf(Ability::Worker1).priceAt;
    return costs.GetGeneratedValue(at, priceRounding_.round, priceRounding_.factor);
}

// Unlike Price, this reads the formula at the level itself, with no offset.
int WorkerController::Capacity(const CoefSet& count, int level) const {
    return count.GetGeneratedValue(level, countRounding_.round, countRounding_.factor);
}

// Without a level state everything keeps its old value. The formulas are copied, so a later change
// to the level's data needs another call.
void WorkerController::CheckValue() {
    ChunkManager* level = ChunkManager::Instance();
    if (!level) return;
    W1Level = level->W1Level;
    W2Level = level->W2Level;
    const AbilityRow& w1 = AbilityOf(Ability::Worker1);
    const AbilityRow& w2 = AbilityOf(Ability::Worker2);
    W1Costs = level->CoefData.*w1.priceFormula;
    W1StackerCount = level->CoefData.*w1.valueFormula;
    W2Costs = level->CoefData.*w2.priceFormula;
    W2StackerCount = level->CoefData.*w2.valueFormula;
    priceRounding_ = level->tuning.*w1.priceRounding;
    countRounding_ = level->tuning.*w1.valueRounding;
    for (int w = 1; w <= 2; ++w) {
        Side s = Of(w);
        // Level 1 means not hired, so that worker stays as the scene left it; this loop shows
        // workers but hides none.
        if (s.level > 1) ShowWorker(s.worker, true);
        SetCapacity(s.worker, Capacity(s.count, s.level));
    }
}

// The levels stay untouched, so the next CheckValue can show the hired workers again.
void WorkerController::LevelEnd() {
    ShowWorker(Worker1, false);
    ShowWorker(Worker2, false);
}

void WorkerController::OnTriggerEnter(Collider* other) {
    if (!other->gameObject()->CompareTag("Player")) return;
    ChunkManager* level = ChunkManager::Instance();
    // The caps depend on the current planet, so they are looked up at each visit, before
    // CheckCosts compares the levels with them.
    if (GameCore* core = GameCore::Instance(); core && level) {
        MaxW1Level =
            PlanetCap(level->levelLimits.*AbilityOf(Ability::Worker1).caps, core->CurLevel);
        MaxW2Level =
            PlanetCap(level->levelLimits.*AbilityOf(Ability::Worker2).caps, core->CurLevel);
    }
    CheckCosts();
    Show(UIPopUp, true);
    if (level) level->SetGPButton(false);
}

void WorkerController::OnTriggerExit(Collider* other) {
    if (other->gameObject()->CompareTag("Player")) Close();
}

// Undoes what OnTriggerEnter did to the popup and the level's button.
void WorkerController::Close() {
    Show(UIPopUp, false);
    if (ChunkManager* level = ChunkManager::Instance()) level->SetGPButton(true);
}

// The level counts the next purchase, not the last one: at level 4 the row offers "LEVEL 4" and
// shows "LEVEL 3" as current. A capped row hides its price and leaves the current-level label as
// it was.
void WorkerController::RefreshRow(int worker) {
    Side s = Of(worker);
    CappedUpgrade row{s.level, s.maxLevel, Price(s.costs, s.level)};
    const std::string levelText = "LEVEL " + std::to_string(s.level);
    if (row.capped()) {
        SetText(s.text, levelText);
        SetText(s.cost, "???");
        if (GameCore* core = GameCore::Instance(); core && ChunkManager::Instance())
            SetText(s.next, row.NextPlanetNotice(
                                ChunkManager::Instance()->levelLimits.*AbilityOf(s.ability).caps,
                                core->CurLevel));
        Show(s.nextLevel, true);
    } else {
        // A worker not hired yet keeps the scene's own labels.
        if (s.level != 1) {
            SetText(s.text, levelText);
            SetText(s.curText, "LEVEL " + std::to_string(s.level - 1));
        }
        SetText(s.cost, ChunkManager::numFormator(row.price));
        Show(s.nextLevel, false);
    }
}

// Both rows are refreshed after a purchase for either worker, since they draw on the same cash.
// With no level state the cash counts as 0.
void WorkerController::CheckCosts() {
    RefreshRow(1);
    RefreshRow(2);
    const int cash = ChunkManager::Instance() ? ChunkManager::Instance()->Cash() : 0;
    for (int w = 1; w <= 2; ++w) {
        Side s = Of(w);
        CappedUpgrade row{s.level, s.maxLevel, Price(s.costs, s.level)};
        if (s.up) s.up->interactable = row.buyable(cash);
    }
}

void WorkerController::UpgradeW1() {
    Upgrade(1);
}

void WorkerController::UpgradeW2() {
    Upgrade(2);
}

// Tests neither cash nor cap itself: the button's interactable flag, set by CheckCosts, is what
// holds back a purchase.
void WorkerController::Upgrade(int worker) {
    Side s = Of(worker);
    ChunkManager* level = ChunkManager::Instance();
    GameCore* core = GameCore::Instance();
    // Taken before the level rises, so the analytics and the cash both get the price of the level
    // being bought.
    const int price = Price(s.costs, s.level);
    // Must be tested before the level is raised below; only the first purchase reports the quest
    // and brings the worker out.
    if (s.level == 1) {
        if (core)
            if (IQuestManager* quests = core->questManager.Get())
                quests->QuestUpdate(static_cast<int>(s.unlock));
        ShowWorker(s.worker, true);
    }
    if (core)
        core->UpgradePurchased(s.target, std::string(AbilityOf(s.ability).analyticsName), price,
                               false);
    if (level && level->audioManager) {
        level->audioManager->ButtonClickSound();
        level->audioManager->PlayUpgrade();
    }
    if (level) level->UpdateCash(-price);
    s.level += 1;
    // CheckValue reads the levels from here, so without this write its next call would undo the
    // purchase.
    if (level) (worker == 1 ? level->W1Level : level->W2Level) = s.level;
    SetCapacity(s.worker, Capacity(s.count, s.level));
    // Comes after the cash and the level have changed, so the labels and buttons show the next
    // purchase.
    CheckCosts();
    // A purchase is saved at once: a kill must not take it back.
    if (level)
        if (ISaveDataManager* saver = level->saveDataManager.Get()) saver->SaveQuietly();
}

}  // namespace siphon
