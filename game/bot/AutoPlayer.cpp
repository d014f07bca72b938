#include "game/bot/AutoPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/ore/Ore.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

constexpr float kRetarget = 0.3f;        // s between looks for the nearest soil
constexpr float kGemRadius = 4.0f;       // m within which a landed gem is worth the detour
constexpr float kGemChase = 4.0f;        // s a gem may be chased before the bot gives up on it
constexpr float kStallSell = 25.0f;      // s without a new piece before a partial stack is sold
constexpr float kStationReach = 0.8f;    // m from a station's centre that counts as inside
constexpr float kCashSettle = 1.5f;      // s without a change in cash before the pickup is done
constexpr float kGoalTimeout = 30.0f;    // s a station errand may take before digging resumes
constexpr float kTapGap = 0.3f;          // s between taps on the upgrade popup
constexpr float kPadReach = 0.5f;        // m from a pad's centre where the bot stands still
constexpr int kPileWorthATrip = 10;      // pieces on the auto-miner's pile worth walking for
constexpr float kPadAvoid = 2.2f;        // m around the pad's centre the bot keeps off
constexpr float kStuckWindow = 1.5f;     // s over which standing still counts as stuck
constexpr float kStuckDistance = 0.25f;  // m moved in that window that still counts as stuck
constexpr float kSidestep = 0.8f;        // s of sidestepping out of a stuck spot

Vec3 Flat(Vec3 v) {
    return Vec3(v.x, 0.0f, v.z);
}

const char* GoalName(AutoPlayer::Goal g) {
    switch (g) {
        case AutoPlayer::Goal::Dig:
            return "dig";
        case AutoPlayer::Goal::Sell:
            return "sell";
        case AutoPlayer::Goal::Collect:
            return "cash";
        case AutoPlayer::Goal::Upgrade:
            return "upgrade";
        case AutoPlayer::Goal::Hire:
            return "hire";
        case AutoPlayer::Goal::Unlock:
            return "unlock";
        case AutoPlayer::Goal::EmptyPile:
            return "pile";
    }
    return "?";
}

}  // namespace

AutoPlayer::AutoPlayer(Application& app, BotOptions options) : app_(app), options_(options) {}

void AutoPlayer::BeginFrame() {
    now_ = Time::time;
    stats_.gameTime = now_;
    if (options_.gameSeconds > 0.0f && now_ >= options_.gameSeconds) app_.RequestQuit();

    const BotView view = eyes_.Look();
    if (view.inLevel) {
        stats_.cash = view.cash;
        stats_.progress = view.progress;
        stats_.stars = view.stars;
        stats_.stacked = view.stacked;
        stats_.capacity = view.capacity;
        if (view.stars > 0 && stats_.firstStarTime < 0.0f) stats_.firstStarTime = now_;
        Think(view);
        Report(view);
    } else {
        thumb_.Release();
    }
    thumb_.Feed(view.joystick);
}

void AutoPlayer::SetGoal(Goal goal) {
    if (goal == goal_) return;
    goal_ = goal;
    goalSince_ = now_;
    soilTarget_ = {};
    cashChangedAt_ = now_;
    if (goal == Goal::Sell) ++stats_.sellTrips;
}

void AutoPlayer::Think(const BotView& view) {
    if (view.stacked != lastStacked_) {
        if (view.stacked > lastStacked_) stackGrewAt_ = now_;
        lastStacked_ = view.stacked;
    }
    if (view.cash != lastCash_) {
        lastCash_ = view.cash;
        cashChangedAt_ = now_;
    }
    steering_ = false;
    if (goal_ != Goal::Dig && now_ - goalSince_ > kGoalTimeout) SetGoal(Goal::Dig);
    switch (goal_) {
        case Goal::Dig:
            Dig(view);
            break;
        case Goal::Sell:
            Sell(view);
            break;
        case Goal::Collect:
            Collect(view);
            break;
        case Goal::Upgrade:
            Upgrade(view);
            break;
        case Goal::Hire:
            Hire(view);
            break;
        case Goal::Unlock:
            Unlock(view);
            break;
        case Goal::EmptyPile:
            EmptyPile(view);
            break;
    }
    if (!steering_) stuckCheckAt_ = now_ + kStuckWindow, stuckFrom_ = view.player;
}

void AutoPlayer::Dig(const BotView& view) {
    const bool full = view.capacity > 0 && view.stacked >= view.capacity;
    const bool stalled = view.stacked > 0 && now_ - stackGrewAt_ > kStallSell;
    if ((full || stalled) && eyes_.SellPoint()) return SetGoal(Goal::Sell);
    if (view.hireAffordable && eyes_.WorkerSpot() && !full) return SetGoal(Goal::Hire);
    if (view.unlockAffordable && view.stars >= 1 && !full) return SetGoal(Goal::Unlock);
    if (view.pilePieces >= kPileWorthATrip && !full && eyes_.MinerPile())
        return SetGoal(Goal::EmptyPile);
    // Past the first star the bot saves up for a worker or the auto-miner rather
    // than the next upgrade.
    const bool saving = view.stars >= 1 && ((view.hireOpen && eyes_.WorkerSpot()) ||
                                            (view.unlockOpen && eyes_.MinerPad()));
    if (view.upgradeAffordable && eyes_.Upgrades() && !full && !saving)
        return SetGoal(Goal::Upgrade);

    // Gems are worth a detour only while there is a stack to take them.
    if (view.capacity > 0 && !full) {
        if (!gemTarget_ || gemTarget_->destroyed() || now_ >= gemGiveUpAt_) {
            if (gemTarget_) skipGem_ = gemTarget_;
            gemTarget_ = eyes_.NearestGem(view.player, kGemRadius, skipGem_.Get());
            gemGiveUpAt_ = now_ + kGemChase;
        }
        const Ore* ore = gemTarget_ ? gemTarget_->GetComponent<Ore>() : nullptr;
        if (ore && !ore->isStacked) {
            WalkTo(view, gemTarget_->transform().position(), 0.0f);
            return;
        }
        gemTarget_ = {};
    }
    if (!soilTarget_ || soilTarget_->destroyed() || now_ >= retargetAt_) {
        soilTarget_ = eyes_.NearestSoil(view.player, skipSoil_.Get());
        retargetAt_ = now_ + kRetarget;
    }
    // Walking over the marker digs it: the nozzle reaches ahead of the feet.
    if (GameObject* target = soilTarget_.Get())
        WalkTo(view, target->transform().position(), 0.0f);
    else
        thumb_.Release();
}

void AutoPlayer::Sell(const BotView& view) {
    const auto point = eyes_.SellPoint();
    if (!point || view.stacked == 0) return SetGoal(eyes_.CashPickup() ? Goal::Collect : Goal::Dig);
    WalkTo(view, *point, kStationReach);
}

void AutoPlayer::Collect(const BotView& view) {
    const auto pickup = eyes_.CashPickup();
    if (!pickup) return SetGoal(Goal::Dig);
    if (WalkTo(view, *pickup, kStationReach) && now_ - cashChangedAt_ > kCashSettle)
        SetGoal(Goal::Dig);  // digging decides between hiring, upgrading and more digging
}

void AutoPlayer::Upgrade(const BotView& view) {
    const auto station = eyes_.UpgradeSpot();
    if (!station || (!view.upgradeAffordable && !thumb_.busyTapping())) return SetGoal(Goal::Dig);
    if (!view.upgradePopup) {
        WalkTo(view, *station, kStationReach);
        return;
    }
    thumb_.Release();
    if (now_ < nextTapAt_ || thumb_.busyTapping()) return;
    Vec2 button;
    if (!eyes_.CheapestBuyButton(button)) return SetGoal(Goal::Dig);
    thumb_.Tap(button);
    nextTapAt_ = now_ + kTapGap;
    ++stats_.upgradeTaps;
}

// Workers mine and sell on their own: the bot hires each as soon as it can.
void AutoPlayer::Hire(const BotView& view) {
    const auto station = eyes_.WorkerSpot();
    if (!station || (!view.hireAffordable && !thumb_.busyTapping())) return SetGoal(Goal::Dig);
    if (!view.hirePopup) {
        WalkTo(view, *station, kStationReach);
        return;
    }
    thumb_.Release();
    if (now_ < nextTapAt_ || thumb_.busyTapping()) return;
    Vec2 button;
    if (!eyes_.HireButton(button)) return SetGoal(Goal::Dig);
    thumb_.Tap(button);
    nextTapAt_ = now_ + kTapGap;
    ++stats_.hires;
}

// Standing on the pad pays it a unit a step until the machine stands.
void AutoPlayer::Unlock(const BotView& view) {
    const auto pad = eyes_.MinerPad();
    if (!pad) return SetGoal(Goal::Dig);
    WalkTo(view, *pad, kPadReach);
}

void AutoPlayer::EmptyPile(const BotView& view) {
    const auto pile = eyes_.MinerPile();
    const bool full = view.capacity > 0 && view.stacked >= view.capacity;
    if (!pile || view.pilePieces == 0 || full) return SetGoal(full ? Goal::Sell : Goal::Dig);
    WalkTo(view, *pile, kPadReach);
}

bool AutoPlayer::WalkTo(const BotView& view, Vec3 target, float reach) {
    const Vec3 to = Flat(target - view.player);
    const float distance = glm::length(to);
    if (reach > 0.0f && distance <= reach) {
        thumb_.Release();
        return true;
    }
    if (Unstick(view)) return false;
    if (distance < 1e-3f) return true;
    SteerWorld(view, AroundThePad(view, target, to / distance));
    return false;
}

// The auto-miner's pad takes cash from whoever stands on it: walking
// elsewhere, the bot skirts it as a player would.
Vec3 AutoPlayer::AroundThePad(const BotView& view, Vec3 target, Vec3 dir) const {
    if (goal_ == Goal::Unlock) return dir;
    const auto pad = eyes_.MinerPad();
    if (!pad) return dir;
    const Vec3 toPad = Flat(*pad - view.player);
    const float d = glm::length(toPad);
    if (d < 1e-3f || d > kPadAvoid || glm::dot(dir, toPad) <= 0.0f) return dir;
    if (glm::length(Flat(target - *pad)) < kPadAvoid) return dir;  // the target lies by the pad
    Vec3 side = glm::normalize(glm::cross(kUp, toPad));
    if (glm::dot(side, dir) < 0.0f) side = -side;
    return glm::normalize(side + dir * (d / kPadAvoid));
}

void AutoPlayer::SteerWorld(const BotView& view, Vec3 worldDir) {
    // The controller pushes the body in its own frame: x sideways, z forward,
    // which the joystick's screen x and y stand for.
    const Vec3 local = glm::inverse(view.playerRotation) * worldDir;
    thumb_.Steer(Vec2(local.x, local.z));
    steering_ = true;
}

bool AutoPlayer::Unstick(const BotView& view) {
    if (now_ < sidestepUntil_) {
        SteerWorld(view, sidestep_);
        return true;
    }
    if (now_ < stuckCheckAt_) return false;
    const bool stuck = glm::length(Flat(view.player - stuckFrom_)) < kStuckDistance;
    stuckFrom_ = view.player;
    stuckCheckAt_ = now_ + kStuckWindow;
    if (!stuck) return false;
    // Sideways to the way it was heading, alternating sides, and give up on that soil.
    ++stats_.unstucks;
    Vec3 ahead =
        soilTarget_ ? Flat(soilTarget_->transform().position() - view.player) : Vec3(0, 0, 1);
    if (glm::length(ahead) < 1e-3f) ahead = Vec3(0, 0, 1);
    ahead = glm::normalize(ahead);
    const float side = (stats_.unstucks % 2) ? 1.0f : -1.0f;
    sidestep_ = glm::normalize(Vec3(ahead.z * side, 0.0f, -ahead.x * side) - ahead * 0.5f);
    sidestepUntil_ = now_ + kSidestep;
    if (goal_ == Goal::Dig) {
        if (gemTarget_)
            skipGem_ = gemTarget_, gemTarget_ = {};
        else
            skipSoil_ = soilTarget_, soilTarget_ = {};
    }
    SteerWorld(view, sidestep_);
    return true;
}

void AutoPlayer::Report(const BotView& view) {
    if (!options_.report || now_ - lastReportAt_ < options_.reportInterval) return;
    const float next = GameCanvas::kStarThresholds[std::min(view.stars, 2)];
    std::string line = fmt::format("cash {} | stack {}/{} | star {} {:.0f}% | {}", view.cash,
                                   view.stacked, view.capacity, std::min(view.stars + 1, 3),
                                   100.0f * std::min(1.0f, view.progress / next), GoalName(goal_));
    if (line == lastLine_ && now_ - lastReportAt_ < options_.quietInterval) return;
    lastReportAt_ = now_;
    Log::Debug("Bot at ({:.1f}, {:.1f}, {:.1f}), soil target {}, unstucks {}", view.player.x,
               view.player.y, view.player.z, soilTarget_ ? soilTarget_->name : "none",
               stats_.unstucks);
    lastLine_ = line;
    fmt::print(options_.report, "[{:4.0f}s] {}\n", now_, line);
    std::fflush(options_.report);
}

void AutoPlayer::PrintSummary() const {
    if (!options_.report) return;
    const std::string star = stats_.firstStarTime >= 0.0f
                                 ? fmt::format("{:.0f} s", stats_.firstStarTime)
                                 : std::string("not yet");
    fmt::print(
        options_.report,
        "Bot summary: {:.0f} s of game time, cash {}, progress {:.1f}%, stars {}, first star "
        "{}, stack {}/{}, {} trips to sell, {} upgrade taps\n",
        stats_.gameTime, stats_.cash, 100.0f * stats_.progress, stats_.stars, star, stats_.stacked,
        stats_.capacity, stats_.sellTrips, stats_.upgradeTaps);
    std::fflush(options_.report);
}

}  // namespace siphon
