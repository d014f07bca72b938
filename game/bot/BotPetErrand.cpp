#include "game/bot/BotPetErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/levels/ChunkManager.h"
#include "game/meta/PetController.h"
#include "game/meta/PetItem.h"

namespace siphon {
namespace {

constexpr float kGiveUp = 30.0f;  // s the walk may take before the errand rests
constexpr float kRest = 180.0f;   // s before it tries again
constexpr float kTapGap = 0.3f;   // s between taps on the popup
constexpr float kReach = 0.6f;    // m from the pad's centre that counts as on it

// The Use button of the last pet in the shown slot-1 list that takes a tap.
bool UseButton(const PetController& station, Vec2& at) {
    if (!station.Pet1Set || !station.Pet1Set->activeInHierarchy()) return false;
    bool found = false;
    for (const PetItem* item : station.Pet1Set->GetComponentsInChildren<PetItem>()) {
        const Button* use = item->UseButton.Get();
        if (!use || !use->gameObject()->activeInHierarchy() || !use->IsInteractable()) continue;
        if (const auto* rect = use->GetComponent<RectTransform>()) {
            at = rect->ScreenRect().center();
            found = true;
        }
    }
    return found;
}

Vec3 PadCentre(const PetController& station) {
    for (const Collider* c : station.gameObject()->GetComponentsInChildren<Collider>())
        if (c->isTrigger() && c->enabled()) return c->bounds().center();
    return station.transform().position();
}

}  // namespace

bool BotPetErrand::Act(const BotView& view, float now, BotHands& hands) {
    if (!view.inLevel) return false;
    ChunkManager* level = ChunkManager::Instance();
    if (level_.Get() != level) {
        level_ = level;
        station_ = FindObjectOfType<PetController>();
        since_ = -1.0f;
    }
    PetController* station = station_.Get();
    if (!station || !station->gameObject()->activeInHierarchy() || station->pet1Index() >= 0 ||
        now < retryAt_)
        return false;
    // Only between trips: a full stack goes to the station first.
    if (since_ < 0.0f && (view.capacity == 0 || view.stacked >= view.capacity)) return false;
    if (since_ < 0.0f) since_ = now;
    if (now - since_ > kGiveUp) {
        since_ = -1.0f;
        retryAt_ = now + kRest;
        return false;
    }
    const bool open = station->UIPopUp && station->UIPopUp->activeInHierarchy();
    if (!open) {
        hands.walkTo(view, PadCentre(*station), kReach);
        return true;
    }
    hands.thumb.Release();
    if (now < nextTapAt_ || hands.thumb.tapPending()) return true;
    Vec2 at(0.0f);
    if (!UseButton(*station, at)) {
        // Nothing this list can use: owned pets are all in slots.
        since_ = -1.0f;
        retryAt_ = now + kRest;
        return false;
    }
    hands.thumb.Tap(at);
    nextTapAt_ = now + kTapGap;
    return true;
}

}  // namespace siphon
