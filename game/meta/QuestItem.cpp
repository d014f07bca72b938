/*
 * Draws a quest row from the quest manager's live sets and pays out its reward. The row keeps no
 * quest of its own: its sibling index picks one on each call, so rows must stand in the same order
 * as the list, and moving a row changes both what it shows and what it claims. SetValues reports
 * each reached, unclaimed quest to the panel, and a successful Claim takes that report back.
 */
#include "game/meta/QuestItem.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/ChunkManager.h"
#include "game/meta/QuestCanvas.h"
#include "game/meta/QuestManager.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetShown(const Ref<Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

std::string QuestProgressText(const QuestGoal& goal) {
    if (goal.isReached()) return "Completed!";
    return std::to_string(goal.currentAmount) + "/" + std::to_string(goal.requiredAmount);
}

// The casts matter: 7 of 10 gives 0.7, where integer division would give 0. The lower bound keeps
// a negative amount from giving a negative fill.
float QuestProgressFill(const QuestGoal& goal) {
    if (goal.isReached()) return 1.0f;
    return std::max(
        0.0f, static_cast<float>(goal.currentAmount) / static_cast<float>(goal.requiredAmount));
}

int QuestItem::Position() const {
    return transform().GetSiblingIndex();
}

void QuestItem::SetValues() {
    QuestCanvas* panel = questCanvas.Get();
    QuestManager* quests = panel ? panel->questManager.Get() : nullptr;
    if (!quests) return;
    const Quest* quest = quests->QuestAt(isLifeTime, Position());
    // Switches the row on as well as off, so a row hidden while its set was short comes back once
    // a quest stands at its position.
    gameObject()->SetActive(quest != nullptr);
    if (!quest) return;

    if (Text* title = QuestText.Get()) title->text = quest->title;
    if (Image* image = QuestImage.Get()) {
        const QuestIcon& icon = quests->IconOf(quest->questGoal.questType);
        image->SetIcon(icon.icon);
        image->color = icon.tint;
    }
    const QuestGoal& goal = quest->questGoal;
    if (goal.isActive) {
        SetShown(Claimed, false);
        SetShown(ClaimButton, true);
        if (Text* reward = RewardText.Get()) reward->text = std::to_string(quest->goldReward);
        const bool reached = goal.isReached();
        // Nothing here remembers an earlier call, so every SetValues on a reached, unclaimed quest
        // increments the panel again.
        if (reached) {
            if (isLifeTime)
                panel->incrementLife();
            else
                panel->incrementDaily();
        }
        if (Button* claim = ClaimButton.Get()) claim->interactable = reached;
    } else {
        SetShown(Claimed, true);
        SetShown(ClaimButton, false);
    }
    if (Text* progress = ProgressText.Get()) progress->text = QuestProgressText(goal);
    if (Image* fill = ProgressFill.Get()) fill->fillAmount = QuestProgressFill(goal);
}

void QuestItem::Claim() {
    QuestCanvas* panel = questCanvas.Get();
    QuestManager* quests = panel ? panel->questManager.Get() : nullptr;
    if (!quests) return;
    // The manager decides whether the claim counts. A second tap finds the goal inactive and gets
    // nothing back, so it leaves before the panel or the coins change.
    const std::optional<int> reward = quests->Claim(isLifeTime, Position());
    if (!reward) return;
    if (isLifeTime)
        panel->decrementLife();
    else
        panel->decrementDaily();
    if (ChunkManager* level = panel->level.Get()) level->UpdateCoins(*reward);
    if (GameCanvas* canvas = panel->gameCanvas.Get()) {
        canvas->ButtonPress();
        if (ICoinBurst* burst = canvas->coinBurst.Get()) burst->Play();
    }
    SetShown(Claimed, true);
    SetShown(ClaimButton, false);
}

}  // namespace siphon
