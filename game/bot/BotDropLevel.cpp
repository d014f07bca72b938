#include "game/bot/BotDropLevel.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/bot/BotSideLevelSteps.h"
#include "game/bot/BotThumb.h"
#include "game/sidelevels/DropDigObject.h"
#include "game/sidelevels/DropExit.h"

namespace siphon {
namespace {

constexpr float kCrateReach = 1.5f;  // m from a crate's middle: the nozzle is in it
constexpr float kPadReach = 0.6f;    // m from the pad's middle

// The nearest crate still standing.
DropDigObject* NearestCrate(Vec3 from) {
    DropDigObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (DropDigObject* crate : FindObjectsOfType<DropDigObject>()) {
        if (crate->Cleared) continue;
        const float d = glm::length(crate->transform().position() - from);
        if (d < bestDistance) bestDistance = d, best = crate;
    }
    return best;
}

}  // namespace

bool BotDropLevel::Play(BotThumb& thumb) {
    auto* exit = FindObjectOfType<DropExit>();
    if (!exit) {
        enteredAt_ = -1.0f;
        return false;
    }
    if (exit_.Get() != exit) exit_ = exit, enteredAt_ = Time::time;
    const std::optional<SideLevelSight> sight = LookAtCharacter();
    if (!exit->left() && sight) {
        const bool late = Time::time - enteredAt_ > kGiveUpAfter;
        DropDigObject* crate = late ? nullptr : NearestCrate(sight->feet);
        if (crate) {
            // Into the crate: the body stops against it and the nozzle digs.
            if (!WalkToward(thumb, *sight, crate->transform().position(), kCrateReach - 0.6f))
                thumb.Release();
        } else if (!TapButton(thumb, "LEAVE") &&
                   !WalkToward(thumb, *sight, exit->transform().position(), kPadReach)) {
            thumb.Release();
        }
    } else {
        thumb.Release();
    }
    FeedThumb(thumb, sight ? &*sight : nullptr);
    return true;
}

}  // namespace siphon
