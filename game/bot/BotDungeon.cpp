/*
 * Steers the character through a dungeon, one decision per call, for as long as a portal that is
 * not the entry exists. NextTarget names the place to walk to; without one, the bot taps RETURN or
 * walks to the exit. The time of entry is kept per exit portal and cuts the search short after
 * kGiveUpAfter. Every path with an exit ends in FeedThumb, after the walk, tap or release has been
 * chosen.
 */
#include "game/bot/BotDungeon.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/bot/BotSideLevelSteps.h"
#include "game/bot/BotThumb.h"
#include "game/player/PlayerCtrl.h"
#include "game/sidelevels/DungeonCoin.h"
#include "game/sidelevels/DungeonObject.h"
#include "game/sidelevels/DungeonPortal.h"

namespace siphon {
namespace {

constexpr float kPortalReach = 0.6f;  // m from the portal's middle

// The nearest thing worth walking to: a treasure not yet open, else a coin lying about.
std::optional<Vec3> NextTarget(Vec3 from, float& reach) {
    std::optional<Vec3> best;
    float bestDistance = std::numeric_limits<float>::max();
    auto consider = [&](Vec3 at, float r) {
        const float d = glm::length(at - from);
        if (d < bestDistance) bestDistance = d, best = at, reach = r;
    };
    for (DungeonObject* o : FindObjectsOfType<DungeonObject>())
        if (!o->Cleared) consider(o->transform().position(), 0.9f);
    // Coins count only once no treasure is left: a treasure 10 m away goes before a coin at 1 m.
    if (best) return best;
    for (DungeonCoin* c : FindObjectsOfType<DungeonCoin>())
        if (!c->collected()) consider(c->transform().position(), 0.0f);
    return best;
}

}  // namespace

bool BotDungeon::Play(BotThumb& thumb) {
    DungeonPortal* exit = nullptr;
    for (DungeonPortal* p : FindObjectsOfType<DungeonPortal>())
        if (!p->isEntry) exit = p;
    if (!exit) {
        enteredAt_ = -1.0f;
        return false;
    }
    // A different exit portal means a different dungeon, so the give-up clock starts again.
    if (exit_.Get() != exit) exit_ = exit, enteredAt_ = Time::time;
    const std::optional<SideLevelSight> sight = LookAtCharacter();
    if (!exit->left() && sight && sight->player->canMove) {
        float reach = 0.0f;
        const bool late = Time::time - enteredAt_ > kGiveUpAfter;
        const std::optional<Vec3> target = late ? std::nullopt : NextTarget(sight->feet, reach);
        if (target) {
            if (!WalkToward(thumb, *sight, *target, reach)) thumb.Release();
        } else if (!TapButton(thumb, "RETURN") &&
                   !WalkToward(thumb, *sight, exit->transform().position(), kPortalReach)) {
            thumb.Release();
        }
    } else {
        thumb.Release();
    }
    FeedThumb(thumb, sight ? &*sight : nullptr);
    return true;
}

}  // namespace siphon
