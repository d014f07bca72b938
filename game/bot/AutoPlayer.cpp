#include "game/bot/AutoPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/bot/BotSideLevelReport.h"
#include "game/core/GameCore.h"
#include "game/levels/ChunkManager.h"
#include "game/ore/Ore.h"
#include "game/ui/GameCanvas.h"
#include "game/worlds/Rocket.h"

namespace siphon {
namespace {

constexpr int kSoilChoices = 3;        // the nearest markers the next one is picked from
constexpr float kSoilGiveUp = 4.0f;    // s a marker may take before the bot gives up on it
constexpr float kForget = 90.0f;       // s before a marker or gem given up is tried again
constexpr float kNozzleOn = 0.45f;     // m from the nozzle that counts as on the soil
constexpr float kBackOff = 0.8f;       // s at most of stepping back from soil under the feet
constexpr float kGemRadius = 4.0f;     // m within which a landed gem is worth the detour
constexpr float kGemChase = 4.0f;      // s a gem may be chased before the bot gives up on it
constexpr float kStallSell = 25.0f;    // s without a new piece before a partial stack is sold
constexpr float kStationReach = 0.8f;  // m from a station's centre that counts as inside
constexpr float kPadReach = 0.3f;      // m past a pad's edge at which the body touches it
constexpr float kPadWait = 0.8f;       // m past the cash pad's edge to wait for bills at
constexpr float kNothingPaid = 1.0f;   // s on the cash pad with no bill flying: step off and on
constexpr float kNoBills = 4.0f;       // s without a bill on the conveyor: nothing to collect
constexpr float kCashStill = 2.0f;     // s without a change in cash after which it has settled
constexpr float kGoalTimeout = 30.0f;  // s a station errand may take before digging resumes
constexpr float kTapGap = 0.3f;        // s between taps on the upgrade popup
constexpr float kQuestPause = 60.0f;   // s before reopening a panel closed with rewards out of view
constexpr float kStuckWindow = 1.0f;   // s over which standing still counts as stuck
constexpr float kStuckDistance = 0.3f;   // m moved in that window that still counts as stuck
constexpr float kEscapeBack = 0.35f;     // s of backing off at the start of an escape
constexpr float kEscapeAlong = 0.8f;     // s of walking along the obstacle at the first escape
constexpr float kEscapeLonger = 0.5f;    // s more at each escape in a row
constexpr float kEscapeMost = 3.0f;      // s along the obstacle at the most
constexpr float kEscapeCheck = 0.5f;     // s between looks whether walking along still moves
constexpr float kStreakGap = 6.0f;       // s without getting stuck that ends a streak
constexpr float kLaunchTimeout = 90.0f;  // s the walk to the rocket pad may take
constexpr float kMapPatience = 3.0f;     // s on an open map with nothing to tap
constexpr float kLeavePad = 1.5f;        // s of walking off the pad before trying again
constexpr float kMinerPadReach = 0.5f;   // m from the miner pad's centre where the bot stands still
constexpr int kPileWorthATrip = 10;      // pieces on the auto-miner's pile worth walking for
constexpr float kPileRest = 60.0f;       // s of digging between two trips to the pile
constexpr float kPadAvoid = 2.2f;        // m around the miner pad's centre the bot keeps off
constexpr float kToolLook = 0.5f;        // s between looks for a pad's offer or a bomb to drop
constexpr float kBombReach = 1.5f;       // m from the soil it digs where a bomb is worth dropping
constexpr float kHireRest = 30.0f;  // s before a worker the station would not sell is tried again

std::uint64_t Key(const GameObject* o) {
    const HandleTable::Handle h = o->Handle();
    return (static_cast<std::uint64_t>(h.generation) << 32) | h.index;
}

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
        case AutoPlayer::Goal::Launch:
            return "rocket";
        case AutoPlayer::Goal::Hire:
            return "hire";
        case AutoPlayer::Goal::Unlock:
            return "unlock";
        case AutoPlayer::Goal::EmptyPile:
            return "pile";
        case AutoPlayer::Goal::Shop:
            return "shop";
    }
    return "?";
}

}  // namespace

AutoPlayer::AutoPlayer(Application& app, BotOptions options) : app_(app), options_(options) {
    std::seed_seq seq{options.seed, 0x51f0u};
    rng_.seed(seq);
    thumb_.SetHabit(Vec2(Jitter(-0.06f, 0.06f), Jitter(-0.03f, 0.03f)));
}

float AutoPlayer::Jitter(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

void AutoPlayer::BeginFrame() {
    now_ = Time::time;
    const float dt = std::max(0.0f, now_ - lastFrameAt_);
    lastFrameAt_ = now_;
    stats_.gameTime = now_;
    if (options_.gameSeconds > 0.0f && now_ >= options_.gameSeconds) app_.RequestQuit();
    if (drop_.Play(thumb_) || dungeon_.Play(thumb_)) {  // side levels have their own errands
        if (auto line = SideLevelReportLine()) ReportLine(*line);
        return;
    }

    if (level_.Get() != ChunkManager::Instance()) Arrive();
    const BotView view = eyes_.Look();
    Record(view, dt);
    if (view.inLevel) {
        stats_.planet = view.planet;
        stats_.cash = view.cash;
        stats_.progress = view.progress;
        stats_.stars = view.stars;
        stats_.stacked = view.stacked;
        stats_.capacity = view.capacity;
        if (view.stars > 0 && stats_.firstStarTime < 0.0f) stats_.firstStarTime = now_;
        FollowCampaign(view);
    }
    if (AskErrands(view)) {
        if (view.inLevel) Report(view);
    } else if (view.inLevel) {
        Think(view);
        Report(view);
    } else {
        thumb_.Release();
    }
    thumb_.SetCharacter(view.playerOnScreen);
    thumb_.Feed(view.joystick ? view.joystick : errandJoystick_);
}

bool AutoPlayer::AskErrands(const BotView& view) {
    BotHands hands{eyes_,
                   thumb_,
                   rng_,
                   errandJoystick_,
                   [this](const BotView& v, Vec3 target, float reach) {
                       steering_ = false;
                       const bool there = WalkTo(v, target, reach);
                       if (!steering_) stuckCheckAt_ = now_ + kStuckWindow, stuckFrom_ = v.player;
                       return there;
                   },
                   [this] {
                       ++stats_.purchases;
                       pacing_.Purchase(now_);
                   }};
    errandName_ = nullptr;
    for (const auto& errand : errands_) {
        if (!errand->Act(view, now_, hands)) continue;
        errandName_ = errand->Name();
        return true;
    }
    errandJoystick_ = nullptr;
    return false;
}

void AutoPlayer::Record(const BotView& view, float dt) {
    if (!view.inLevel) {
        pacing_.Spend(BotActivity::Away, dt);
        return;
    }
    pacing_.Arrive(now_, view.planet);
    if (view.planet != starsPlanet_) {
        starsPlanet_ = view.planet;
        starsSeen_ = view.stars;
        starsSince_ = now_;
    } else if (view.stars != starsSeen_) {
        // Stars a restored planet shows in its first second were earned before.
        if (now_ - starsSince_ > 1.0f)
            for (int k = starsSeen_; k < view.stars; ++k)
                pacing_.Star(now_, k, view.cash, view.coins);
        starsSeen_ = view.stars;
    }
    BotActivity what = BotActivity::Walking;
    if (errandName_ == nullptr && goal_ == Goal::Dig) what = BotActivity::Digging;
    if (errandName_ == nullptr && (goal_ == Goal::Sell || goal_ == Goal::Collect))
        what = BotActivity::Selling;
    pacing_.Spend(what, dt);
    pacing_.Sample(now_, view.cash, view.coins, view.progress);
}

void AutoPlayer::FollowCampaign(const BotView& view) {
    if (options_.campaignPlanets <= 0 || stats_.campaignOver || view.stars < 3) return;
    if (!planetsDone_.insert(view.planet).second) return;
    stats_.planetsDone = static_cast<int>(planetsDone_.size());
    Log::Info("Bot campaign: planet {} has all three stars after {:.0f} s", view.planet, now_);
    for (int p = 1; p <= options_.campaignPlanets; ++p)
        if (!planetsDone_.count(p)) return;
    stats_.campaignOver = true;
    Log::Info("Bot campaign over: {} planets with three stars in {:.0f} s", stats_.planetsDone,
              now_);
    app_.RequestQuit();
}

void AutoPlayer::Arrive() {
    level_ = ChunkManager::Instance();
    SetGoal(Goal::Dig);
    soilTarget_ = gemTarget_ = {};
    givenUp_.clear();
    thumb_.Release();
    lastStacked_ = 0;
    stackGrewAt_ = now_;
    launchSeen_ = false;
}

void AutoPlayer::SetGoal(Goal goal) {
    if (goal == goal_) return;
    goal_ = goal;
    goalSince_ = now_;
    soilTarget_ = {};
    cashChangedAt_ = now_;
    inZoneSince_ = -1.0f;
    cashSettle_ = Jitter(0.3f, 0.7f);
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
    if (SideLevelErrand(view)) return;
    const GameCanvas* canvas = level_ ? level_->gameCanvas.Get() : nullptr;
    // Past the first star, when it saves up for workers, extra bills are worth a video.
    if (coins_.Act(canvas, thumb_, now_, goal_ == Goal::Collect && view.stars >= 1)) {
        stuckCheckAt_ = now_ + kStuckWindow, stuckFrom_ = view.player;  // tapping is not stuck
        return;
    }
    if (UseTools(view)) return;
    if (goal_ == Goal::Dig && thumb_.tapPending()) return;  // a pad's offer or a bomb
    const float timeout = goal_ == Goal::Launch ? kLaunchTimeout : kGoalTimeout;
    if (goal_ != Goal::Dig && now_ - goalSince_ > timeout) SetGoal(Goal::Dig);
    if (ClaimQuests() || TakeRewards()) {
        stuckCheckAt_ = now_ + kStuckWindow, stuckFrom_ = view.player;
        return;
    }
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
        case Goal::Launch:
            Launch(view);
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
        case Goal::Shop:
            Shop(view);
            break;
    }
    if (!steering_) stuckCheckAt_ = now_ + kStuckWindow, stuckFrom_ = view.player;
    if (now_ >= forgetAt_) {
        std::erase_if(givenUp_, [this](const auto& e) { return e.second <= now_; });
        forgetAt_ = now_ + 10.0f;
    }
}

bool AutoPlayer::UseTools(const BotView& view) {
    if (now_ < nextToolLookAt_ || thumb_.busyTapping()) return false;
    nextToolLookAt_ = now_ + kToolLook;
    Vec2 at;
    if (eyes_.FreeOfferButton(at)) {
        thumb_.Tap(at);
        ++stats_.padTaps;
        return true;
    }
    const bool onSoil =
        goal_ == Goal::Dig && soilTarget_ &&
        glm::length(Flat(soilTarget_->transform().position() - view.player)) < kBombReach;
    if (onSoil && eyes_.BombButton(at)) {
        thumb_.Tap(at);
        ++stats_.bombTaps;
        return true;
    }
    return false;
}

void AutoPlayer::Dig(const BotView& view) {
    const bool full = view.capacity > 0 && view.stacked >= view.capacity;
    const bool stalled = view.stacked > 0 && now_ - stackGrewAt_ > kStallSell;
    if ((full || stalled) && eyes_.SellZone()) return SetGoal(Goal::Sell);
    if (view.hireAffordable && now_ >= hireRestUntil_ && eyes_.WorkerSpot() && !full)
        return SetGoal(Goal::Hire);
    if (view.unlockAffordable && view.stars >= 1 && !full) return SetGoal(Goal::Unlock);
    // A fast machine refills its pile in seconds: fetch it now and then, not
    // instead of digging.
    if (view.pilePieces >= kPileWorthATrip && now_ >= pileRestUntil_ && !full && eyes_.MinerPile())
        return SetGoal(Goal::EmptyPile);
    // Past the first star the bot saves up for a worker or the auto-miner rather
    // than the next upgrade.
    const bool saving = view.stars >= 1 && ((view.hireOpen && eyes_.WorkerSpot()) ||
                                            (view.unlockOpen && eyes_.MinerPad()));
    if (view.upgradeAffordable && eyes_.Upgrades() && !full && !saving)
        return SetGoal(Goal::Upgrade);
    if (view.shopAffordable && eyes_.ShopSpot() && !full) return SetGoal(Goal::Shop);
    // The next planet is open: sell what the stack holds, then fly.
    if (options_.travel && view.launchOpen && view.stars >= StarsBeforeLeaving() &&
        eyes_.PadSpot()) {
        if (view.stacked > 0 && eyes_.SellZone()) return SetGoal(Goal::Sell);
        if (view.stacked == 0) return SetGoal(Goal::Launch);
    }

    // Gems are worth a detour only while there is a stack to take them.
    if (view.capacity > 0 && !full) {
        if (gemTarget_ && now_ >= gemGiveUpAt_) GiveUp(gemTarget_.Get()), gemTarget_ = {};
        if (!gemTarget_ || gemTarget_->destroyed()) {
            gemTarget_ = eyes_.NearestGem(view.player, kGemRadius,
                                          [this](const GameObject* g) { return GaveUp(g); });
            gemGiveUpAt_ = now_ + kGemChase;
        }
        const Ore* ore = gemTarget_ ? gemTarget_->GetComponent<Ore>() : nullptr;
        if (ore && !ore->isStacked) {
            WalkTo(view, gemTarget_->transform().position(), 0.0f);
            return;
        }
        gemTarget_ = {};
    }
    GameObject* soil = soilTarget_.Get();
    if (soil && now_ >= soilGiveUpAt_) GiveUp(soil), soil = nullptr;
    if (!soil || soil->destroyed()) soil = PickSoil(view);
    if (soil)
        AimNozzle(view, soil->transform().position());
    else
        thumb_.Release();
}

GameObject* AutoPlayer::PickSoil(const BotView& view) {
    const std::vector<GameObject*> near = eyes_.NearestSoil(
        view.nozzle, kSoilChoices, [this](const GameObject* m) { return GaveUp(m); });
    soilTarget_ = {};
    if (near.empty()) return nullptr;
    // Mostly the nearest, now and then the next one or the one after.
    const float roll = Jitter(0.0f, 1.0f);
    const std::size_t pick = roll < 0.6f ? 0 : roll < 0.85f ? 1 : 2;
    GameObject* soil = near[std::min(pick, near.size() - 1)];
    soilTarget_ = soil;
    soilGiveUpAt_ = now_ + kSoilGiveUp + Jitter(0.0f, 1.5f);
    return soil;
}

void AutoPlayer::GiveUp(const GameObject* target) {
    if (target) givenUp_[Key(target)] = now_ + kForget;
}

bool AutoPlayer::GaveUp(const GameObject* target) const {
    const auto it = givenUp_.find(Key(target));
    return it != givenUp_.end() && it->second > now_;
}

void AutoPlayer::Sell(const BotView& view) {
    const auto zone = eyes_.SellZone();
    if (!zone || view.stacked == 0) return SetGoal(eyes_.CashZone() ? Goal::Collect : Goal::Dig);
    WalkInto(view, *zone);
}

void AutoPlayer::Collect(const BotView& view) {
    const auto zone = eyes_.CashZone();
    if (!zone) return SetGoal(Goal::Dig);
    const Goal next = Goal::Dig;  // digging decides between hiring, upgrading and more digging
    // The counter counts up: stay until it settles and the pile is gone.
    if (cashChangedAt_ > goalSince_) {
        thumb_.Release();
        const float still = now_ - cashChangedAt_;
        if ((still > cashSettle_ && eyes_.BillsWaiting() == 0) || still > kCashStill) SetGoal(next);
        return;
    }
    // No bills yet: wait beside the pad for the sale to reach the conveyor.
    if (eyes_.BillsWaiting() == 0) {
        if (now_ - goalSince_ > kNoBills) return SetGoal(next);
        if (!zone->Touches(view.player, kPadWait))
            WalkTo(view, zone->centre, 0.0f);
        else
            thumb_.Release();
        return;
    }
    // Bills wait: walk onto the pad; if they do not fly, step off and on again.
    if (inZoneSince_ < 0.0f) {
        if (WalkInto(view, *zone)) inZoneSince_ = now_, cashSettle_ = Jitter(0.3f, 0.7f);
        return;
    }
    if (now_ - inZoneSince_ < kNothingPaid) return thumb_.Release();
    if (zone->Touches(view.player, kPadWait)) {
        Vec3 out = Flat(view.player - zone->centre);
        out = glm::length(out) > 1e-3f ? glm::normalize(out) : -heading_;
        WalkTo(view, view.player + out, 0.0f);
    } else {
        inZoneSince_ = -1.0f;
    }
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
    ++stats_.purchases;
    pacing_.Purchase(now_);
}

bool AutoPlayer::ClaimQuests() {
    const std::optional<QuestTap> tap = eyes_.NextQuestTap();
    if (!tap) return false;
    // The panel is opened only between errands; once open it is seen through.
    const bool open = tap->kind == QuestTap::Kind::Open;
    if (open && (goal_ != Goal::Dig || now_ < questPauseUntil_)) return false;
    if (now_ < nextTapAt_ || thumb_.busyTapping()) return true;  // the last tap is on its way
    thumb_.Tap(tap->at);
    Log::Debug("Bot quest tap {} at ({:.0f}, {:.0f})", static_cast<int>(tap->kind), tap->at.x,
               tap->at.y);
    nextTapAt_ = now_ + kTapGap;
    if (tap->kind == QuestTap::Kind::Claim) ++stats_.questClaimTaps;
    // Closed with a reward it cannot reach (scrolled out of view): dig on for a while.
    if (tap->kind == QuestTap::Kind::Close) questPauseUntil_ = now_ + kQuestPause;
    return true;
}

bool AutoPlayer::TakeRewards() {
    // Nothing under the loading cover takes a tap.
    const GameCore* core = GameCore::Instance();
    if (core && core->LoadingCanvas && core->LoadingCanvas->activeInHierarchy()) return false;
    const GameCanvas* canvas = level_ ? level_->gameCanvas.Get() : nullptr;
    std::optional<RewardTap> tap = NextDailyTap(canvas);
    const bool daily = tap.has_value();
    if (!tap) tap = museum_.NextTap(canvas, goal_ == Goal::Dig, now_);
    if (!tap) return false;
    // The last tap is on its way: a claim counted twice would not be one.
    if (now_ < nextTapAt_ || thumb_.tapPending()) return true;
    thumb_.Tap(tap->at);
    nextTapAt_ = now_ + kTapGap;
    if (tap->pays) ++(daily ? stats_.dailyClaims : stats_.fossilsAssembled);
    return true;
}

void AutoPlayer::Launch(const BotView& view) {
    const Rocket* pad = eyes_.Pad();
    if (pad && pad->launched()) {
        // Lifting off: nothing to steer until the next planet shows.
        if (!launchSeen_) ++stats_.launches;
        launchSeen_ = true;
        thumb_.Release();
        return;
    }
    const auto spot = eyes_.PadSpot();
    if (!spot || !view.launchOpen) return SetGoal(Goal::Dig);
    if (view.stacked > 0 && eyes_.SellZone()) return SetGoal(Goal::Sell);  // restored late
    if (now_ < leavePadUntil_) {
        // Off the pad and back: the map opens again scrolled to this planet.
        SteerWorld(view, glm::normalize(Flat(view.player - *spot) + Vec3(1e-3f, 0.0f, 0.0f)));
        return;
    }
    if (!view.mapOpen) {
        WalkTo(view, *spot, kStationReach);
        mapOpenSince_ = now_;
        return;
    }
    thumb_.Release();
    if (now_ < nextTapAt_ || thumb_.busyTapping()) return;
    Vec2 button;
    if (!eyes_.LaunchButton(button)) {
        if (now_ - mapOpenSince_ > kMapPatience) leavePadUntil_ = now_ + kLeavePad;
        return;
    }
    thumb_.Tap(button);
    nextTapAt_ = now_ + kTapGap;
}

// Coins buy the first item of the shop's opening page they reach; the bot
// wears what it started with.
void AutoPlayer::Shop(const BotView& view) {
    const auto station = eyes_.ShopSpot();
    if (!station || (!view.shopAffordable && !thumb_.busyTapping())) return SetGoal(Goal::Dig);
    if (!view.shopPopup) {
        WalkTo(view, *station, kStationReach);
        return;
    }
    thumb_.Release();
    if (now_ < nextTapAt_ || thumb_.busyTapping()) return;
    Vec2 button;
    if (!eyes_.ShopBuyButton(button)) return SetGoal(Goal::Dig);
    thumb_.Tap(button);
    nextTapAt_ = now_ + kTapGap;
    ++stats_.shopTaps;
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
    heading_ = AroundThePad(view, target, to / distance);
    SteerWorld(view, heading_);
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
    if (!eyes_.HireButton(button)) {
        // The counter rounds ("1.5K"): the price was not in the wallet after all.
        hireRestUntil_ = now_ + kHireRest;
        return SetGoal(Goal::Dig);
    }
    thumb_.Tap(button);
    nextTapAt_ = now_ + kTapGap;
    ++stats_.hires;
    ++stats_.purchases;
    pacing_.Purchase(now_);
}

// Standing on the pad pays it a unit a step until the machine stands.
void AutoPlayer::Unlock(const BotView& view) {
    const auto pad = eyes_.MinerPad();
    if (!pad) return SetGoal(Goal::Dig);
    WalkTo(view, *pad, kMinerPadReach);
}

void AutoPlayer::EmptyPile(const BotView& view) {
    const auto pile = eyes_.MinerPile();
    const bool full = view.capacity > 0 && view.stacked >= view.capacity;
    if (!pile || view.pilePieces == 0 || full) {
        pileRestUntil_ = now_ + kPileRest;
        return SetGoal(full ? Goal::Sell : Goal::Dig);
    }
    WalkTo(view, *pile, kMinerPadReach);
}

bool AutoPlayer::WalkInto(const BotView& view, const BotZone& zone) {
    if (zone.Touches(view.player, kPadReach)) {
        thumb_.Release();
        return true;
    }
    WalkTo(view, zone.centre, 0.0f);
    return false;
}

bool AutoPlayer::AimNozzle(const BotView& view, Vec3 target) {
    if (now_ >= backOffUntil_ && glm::length(Flat(target - view.nozzle)) < kNozzleOn) {
        thumb_.Release();
        return true;
    }
    if (Unstick(view)) return false;
    const Vec3 ahead = Flat(view.nozzle - view.player);
    const float reachAhead = std::max(glm::length(ahead), 0.3f);
    const Vec3 to = Flat(target - view.player);
    const float distance = glm::length(to);
    // Soil too close to the feet for the nozzle: step away from it, then come back at it.
    if (now_ >= backOffUntil_ && distance < 0.6f * reachAhead) backOffUntil_ = now_ + kBackOff;
    if (now_ < backOffUntil_) {
        if (distance < reachAhead + 0.2f) {
            heading_ = distance > 0.05f ? -to / distance : -ahead / reachAhead;
            SteerWorld(view, heading_);
            return false;
        }
        backOffUntil_ = now_;
    }
    if (distance < 1e-3f) return false;
    heading_ = to / distance;
    SteerWorld(view, heading_);
    return false;
}

void AutoPlayer::SteerWorld(const BotView& view, Vec3 worldDir) {
    // The controller pushes the body in its own frame: x sideways, z forward,
    // which the joystick's screen x and y stand for.
    const Vec3 local = glm::inverse(view.playerRotation) * worldDir;
    thumb_.Steer(Vec2(local.x, local.z));
    steering_ = true;
}

bool AutoPlayer::Unstick(const BotView& view) {
    if (now_ < escapeUntil_) {
        // Walking along the obstacle into a corner: the other way round.
        if (now_ >= backUntil_ && now_ >= escapeCheckAt_) {
            if (glm::length(Flat(view.player - escapeFrom_)) < kStuckDistance * 0.5f)
                escapeSide_ = -escapeSide_, escapeUntil_ += kEscapeCheck;
            escapeFrom_ = view.player;
            escapeCheckAt_ = now_ + kEscapeCheck;
        }
        const Vec3 side(escapeAhead_.z * escapeSide_, 0.0f, -escapeAhead_.x * escapeSide_);
        SteerWorld(view,
                   now_ < backUntil_ ? -escapeAhead_ : glm::normalize(side - 0.1f * escapeAhead_));
        return true;
    }
    if (now_ < stuckCheckAt_) return false;
    const bool stuck = glm::length(Flat(view.player - stuckFrom_)) < kStuckDistance;
    stuckFrom_ = view.player;
    stuckCheckAt_ = now_ + kStuckWindow;
    if (!stuck) return false;
    // Back off, then walk along the obstacle; while it keeps getting stuck,
    // each try goes further the same way round, and every third the other way.
    ++stats_.unstucks;
    if (now_ - lastStuckAt_ > kStreakGap) {
        stuckStreak_ = 0;
        escapeSide_ = Jitter(0.0f, 1.0f) < 0.5f ? 1.0f : -1.0f;
    }
    lastStuckAt_ = now_;
    if (stuckStreak_ > 0 && stuckStreak_ % 3 == 0) escapeSide_ = -escapeSide_;
    const float along = std::min(
        kEscapeAlong + kEscapeLonger * static_cast<float>(stuckStreak_ % 3 + stuckStreak_ / 3),
        kEscapeMost);
    ++stuckStreak_;
    escapeAhead_ = heading_;
    backUntil_ = now_ + kEscapeBack;
    escapeUntil_ = backUntil_ + along + Jitter(0.0f, 0.3f);
    escapeFrom_ = view.player;
    escapeCheckAt_ = backUntil_ + kEscapeCheck;
    backOffUntil_ = 0.0f;
    if (goal_ == Goal::Dig) {
        if (gemTarget_)
            GiveUp(gemTarget_.Get()), gemTarget_ = {};
        else if (soilTarget_)
            GiveUp(soilTarget_.Get()), soilTarget_ = {};
    }
    SteerWorld(view, -escapeAhead_);
    return true;
}

void AutoPlayer::Report(const BotView& view) {
    if (!options_.report || now_ - lastReportAt_ < options_.reportInterval) return;
    const float next = view.starThresholds[static_cast<size_t>(std::min(view.stars, 2))];
    std::string line = fmt::format(
        "planet {} | cash {} | stack {}/{} | star {} {:.0f}% | {}", view.planet, view.cash,
        view.stacked, view.capacity, std::min(view.stars + 1, 3),
        100.0f * std::min(1.0f, view.progress / next), errandName_ ? errandName_ : GoalName(goal_));
    Log::Debug("Bot at ({:.1f}, {:.1f}, {:.1f}), soil target {}, unstucks {}, {} given up",
               view.player.x, view.player.y, view.player.z,
               soilTarget_ ? soilTarget_->name : "none", stats_.unstucks, givenUp_.size());
    ReportLine(line);
}

void AutoPlayer::ReportLine(const std::string& line) {
    if (!options_.report || now_ - lastReportAt_ < options_.reportInterval) return;
    if (line == lastLine_ && now_ - lastReportAt_ < options_.quietInterval) return;
    lastReportAt_ = now_;
    lastLine_ = line;
    // Whole seconds gone, not rounded: two lines a second apart never read alike.
    fmt::print(options_.report, "[{:4.0f}s] {}\n", std::floor(now_), line);
    std::fflush(options_.report);
}

void AutoPlayer::PrintSummary() const {
    if (!options_.report) return;
    const std::string star = stats_.firstStarTime >= 0.0f
                                 ? fmt::format("{:.0f} s", stats_.firstStarTime)
                                 : std::string("not yet");
    fmt::print(
        options_.report,
        "Bot summary: {:.0f} s of game time, planet {}, cash {}, progress {:.1f}%, stars {}, "
        "first star {}, stack {}/{}, {} trips to sell, {} upgrade taps, {} quest claims, "
        "{} launches, {} pad offers taken, {} bombs\n",
        stats_.gameTime, stats_.planet, stats_.cash, 100.0f * stats_.progress, stats_.stars, star,
        stats_.stacked, stats_.capacity, stats_.sellTrips, stats_.upgradeTaps,
        stats_.questClaimTaps, stats_.launches, stats_.padTaps, stats_.bombTaps);
    std::fflush(options_.report);
}

}  // namespace siphon
