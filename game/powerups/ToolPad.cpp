/*
 * Runs a pad that is either ready or counting down. Stepping on it while ready opens the popup;
 * Use asks the core for a video and passes this object along, while UseCleared spends a free offer
 * and then calls the subclass's Grant. The seconds left live in the ToolManager, so they must be
 * set there before StartCounter is called.
 */
#include "game/powerups/ToolPad.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/core/SetShown.h"
#include "game/levels/ChunkManager.h"
#include "game/powerups/CoolDownText.h"
#include "game/powerups/FreeOffer.h"
#include "game/powerups/PadHelpers.h"
#include "game/powerups/ToolManager.h"

namespace siphon {

void ToolManager::SetCoolDown(float cd) {
    coolDown = cd;
    // With no pad registered yet the value just waits here; ToolPad::Start finds it and begins the
    // count.
    if (trigger && cd > 0.0f) trigger->StartCounter();
}

void ToolPad::Start() {
    ToolManager* tool = manager();
    if (tool) tool->trigger = this;
    if (tool && tool->coolDown > 0.0f) {
        StartCounter();
    } else {
        ready = true;
    }
}

void ToolPad::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player") || !ready) return;
    SetShown(UIPopUp, true);
    PanelButtons(level.Get(), false);
    if (FreeOffer::IsFree(FreeIndex())) {
        SetShown(Free, true);
    } else if (GameCore* core = GameCore::Instance()) {
        core->RewardButtonShown(Location());
    }
}

void ToolPad::OnTriggerExit(Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    // Also when no popup opened (cooling down): the buttons always come back.
    SetShown(UIPopUp, false);
    PanelButtons(level.Get(), true);
}

void ToolPad::Use() {
    if (GameCore* core = GameCore::Instance())
        core->OnRewardedAdsButtonClicked(Location(), gameObject());
}

void ToolPad::UseCleared() {
    if (FreeOffer::IsFree(FreeIndex())) FreeOffer::MarkUsed(FreeIndex());
    // The free offer is shown only until the first grant of its kind.
    SetShown(Free, false);
    Grant();
}

void ToolPad::StartCounter() {
    ready = false;
    SetShown(Meah, false);
    // A new start replaces the running count. Two coroutines at once would each subtract the frame
    // time and halve the wait.
    if (counterTask_) StopCoroutine(counterTask_);
    counterTask_ = StartCoroutine(CoolDownCo());
}

Task ToolPad::CoolDownCo() {
    while (true) {
        ToolManager* tool = manager();
        // A missing manager ends the wait just as zero does, and the pad becomes ready.
        if (!tool || tool->coolDown <= 0.0f) break;
        // Never below zero: the planet file refuses a negative cool-down.
        tool->coolDown = std::max(0.0f, tool->coolDown - Time::deltaTime);
        if (Counter) Counter->text = CoolDownText(tool->coolDown);
        co_await NextFrame{};
    }
    ready = true;
    if (Counter) Counter->text = "READY";
    SetShown(Meah, true);
}

}  // namespace siphon
