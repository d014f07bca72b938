#pragma once
// The autoplay bot: an engine service that plays a planet as a thumb would.
// It brings the nozzle onto standing soil near it and picks up landed gems,
// walks to the selling station when the stack is full, walks into the cash
// pickup and waits there until the counter settles, buys the cheapest upgrade
// it can afford at the upgrade station, buys a shop item when its coins reach
// one, and goes back to digging; between errands it claims quest rewards when
// the quest button lights up, claims the daily reward card when its panel
// opens and, when the museum button shows a new find, visits the museum to
// assemble what it can (BotDaily, BotMuseum), and spins the level-complete
// multiplier (BotCoin). Soil it
// cannot reach is given up for a while; walls in its way are walked around.
// Its only outputs are touches fed through Input (see BotThumb), so add it
// after the platform and before the EventSystem. A piece the planet lacks
// (no stack, no station) is skipped: it digs on. The seed varies its choices
// (which of the nearest soil, which way round, how long it lingers). Once the
// next planet is open and its stack is sold, it walks onto the rocket pad,
// taps the play button, takes a side level offered when a video plays (its
// planet's gate first) and digs the new
// planet. On the way it takes every free offer of a pad it walks onto and drops
// the bombs it holds on the soil it digs. In a campaign it stays on each
// planet for all three stars and plays the planets in turn until the last
// has them; errands of other features (BotErrand.h) are asked every frame.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/bot/BotCoin.h"
#include "game/bot/BotDropLevel.h"
#include "game/bot/BotDungeon.h"
#include "game/bot/BotErrand.h"
#include "game/bot/BotEyes.h"
#include "game/bot/BotMuseum.h"
#include "game/bot/BotSideLevel.h"
#include "game/bot/BotThumb.h"
#include "game/bot/PacingLog.h"

namespace siphon {

class Application;
class ChunkManager;
class FloatingJoystick;
class GameObject;

struct BotOptions {
    float gameSeconds = 0.0f;     ///< s of game time before it asks the app to quit; 0 = no limit
    FILE* report = nullptr;       ///< progress lines and the summary go here; null: silent
    float reportInterval = 1.0f;  ///< s of game time between progress lines, at the least
    float quietInterval = 10.0f;  ///< s of game time after which an unchanged line repeats
    std::uint32_t seed = 0;       ///< varies the bot's choices; one seed plays one run
    bool travel = true;           ///< flies on once the next planet is open; false: stays
    /// A campaign over this many planets: it earns all three stars of a planet
    /// before flying on, and asks the app to quit once planets 1..N have them.
    /// 0: no campaign, it flies on at the first star.
    int campaignPlanets = 0;
};

/// What the bot saw and did, for the summary, tests and benchmarks.
struct BotStats {
    float gameTime = 0.0f;        ///< s of game time the bot has watched
    float firstStarTime = -1.0f;  ///< s of game time when the first star showed; -1: not yet
    long long cash = 0;           ///< the cash counter at the last look
    float progress = 0.0f;
    int stars = 0;
    int stacked = 0;
    int capacity = 0;
    int sellTrips = 0;
    int upgradeTaps = 0;
    int questClaimTaps = 0;
    int padTaps = 0;   ///< free offers of power-up and tool pads taken
    int bombTaps = 0;  ///< bombs dropped on the soil
    int hires = 0;     ///< taps on a worker's hire button
    int shopTaps = 0;
    int unstucks = 0;
    int planet = 0;             ///< the planet it plays now
    int launches = 0;           ///< rockets it has sent off
    int purchases = 0;          ///< upgrades bought, workers hired
    int planetsDone = 0;        ///< planets seen with all three stars
    bool campaignOver = false;  ///< every planet of the campaign has its three stars
    int dailyClaims = 0;        ///< daily reward cards claimed
    int fossilsAssembled = 0;   ///< taps on the museum's assemble button
};

class AutoPlayer : public EngineService {
  public:
    enum class Goal : std::uint8_t {
        Dig,
        Sell,
        Collect,
        Upgrade,
        Launch,
        Hire,
        Unlock,
        EmptyPile,
        Shop
    };

    AutoPlayer(Application& app, BotOptions options);
    const char* ServiceName() const override { return "AutoPlayer"; }
    void BeginFrame() override;

    const BotStats& stats() const { return stats_; }
    const BotCoin& coins() const { return coins_; }
    /// Stays on the planet it plays (long runs that measure one planet).
    void StayOnPlanet() { options_.travel = false; }
    Goal goal() const { return goal_; }
    /// Adds an errand the bot asks every frame before its own (BotErrand.h).
    void AddErrand(std::unique_ptr<BotErrand> errand) { errands_.push_back(std::move(errand)); }
    /// What the run looked like, for the pacing report.
    const PacingLog& pacing() const { return pacing_; }
    /// Writes the end-of-run summary to the report stream.
    void PrintSummary() const;

  private:
    /// Asks the errands in turn; true when one acts this frame.
    bool AskErrands(const BotView& view);
    /// Notes arrivals, stars, samples and how this frame's time went.
    void Record(const BotView& view, float dt);
    /// The campaign's bookkeeping: planets done, and the end of the run.
    void FollowCampaign(const BotView& view);
    /// Stars the canvas must show before the bot flies on. Outside a campaign an
    /// open road is enough: a planet revisited after its first star may show
    /// none until it is dug again.
    int StarsBeforeLeaving() const { return options_.campaignPlanets > 0 ? 3 : 0; }
    void Think(const BotView& view);
    void Dig(const BotView& view);
    void Sell(const BotView& view);
    void Collect(const BotView& view);
    void Upgrade(const BotView& view);
    /// Collects a waiting quest reward through the quest panel; true while it does.
    bool ClaimQuests();
    /// Claims today's daily reward and sees a museum visit through; true while it does.
    bool TakeRewards();
    void Launch(const BotView& view);
    /// A new level scene: every target of the old one is gone.
    void Arrive();
    /// Takes a free pad offer or drops a bomb on the soil; true when it tapped.
    bool UseTools(const BotView& view);
    void Hire(const BotView& view);
    void Unlock(const BotView& view);
    void EmptyPile(const BotView& view);
    void Shop(const BotView& view);
    /// Side-level offers, the gate and a bonus level's play (BotSideLevel.cpp); true while busy.
    bool SideLevelErrand(const BotView& view);
    void SetGoal(Goal goal);
    /// Steers towards a world point; true once within `reach` metres (the finger is lifted).
    bool WalkTo(const BotView& view, Vec3 target, float reach);
    /// Steers into a station's pad; true (the finger lifted) once the body touches it.
    bool WalkInto(const BotView& view, const BotZone& zone);
    /// Brings the nozzle, not the feet, over a point: it steps back first when
    /// the point is under the feet. True while the nozzle is on it.
    bool AimNozzle(const BotView& view, Vec3 target);
    void SteerWorld(const BotView& view, Vec3 worldDir);
    Vec3 AroundThePad(const BotView& view, Vec3 target, Vec3 dir) const;
    /// Notices standing still while steering and works its way out: back off,
    /// then along the obstacle, longer and longer while it stays stuck.
    bool Unstick(const BotView& view);
    /// The soil to dig next: one of the few markers nearest the nozzle.
    GameObject* PickSoil(const BotView& view);
    /// Markers and gems it could not reach are passed over for a while.
    void GiveUp(const GameObject* target);
    bool GaveUp(const GameObject* target) const;
    float Jitter(float lo, float hi);
    void Report(const BotView& view);
    /// Writes a progress line unless it repeats the last one too soon.
    void ReportLine(const std::string& line);

    Application& app_;
    BotOptions options_;
    BotEyes eyes_;
    BotSideLevel sideLevel_;
    BotThumb thumb_;
    BotDropLevel drop_;   ///< plays the drop level while it is on screen
    BotDungeon dungeon_;  ///< plays a dungeon while it is on screen
    BotMuseum museum_;
    BotCoin coins_;
    BotStats stats_;
    Goal goal_ = Goal::Dig;
    float goalSince_ = 0.0f;
    float now_ = 0.0f;

    std::mt19937 rng_;
    Ref<ChunkManager> level_;  ///< the level state the bot plays
    bool launchSeen_ = false;
    float mapOpenSince_ = 0.0f;
    float leavePadUntil_ = 0.0f;
    Ref<GameObject> soilTarget_;
    float soilGiveUpAt_ = 0.0f;
    Ref<GameObject> gemTarget_;
    float gemGiveUpAt_ = 0.0f;
    std::unordered_map<std::uint64_t, float> givenUp_;  ///< target -> when it may be tried again
    float forgetAt_ = 0.0f;
    float backOffUntil_ = 0.0f;  ///< stepping back from soil under the feet
    int lastStacked_ = 0;
    float stackGrewAt_ = 0.0f;
    long long lastCash_ = 0;
    float cashChangedAt_ = 0.0f;
    float inZoneSince_ = -1.0f;  ///< when the body reached the cash pickup; -1: not yet
    float cashSettle_ = 0.0f;
    float nextTapAt_ = 0.0f;
    float questPauseUntil_ = 0.0f;
    float hireRestUntil_ = 0.0f;
    float pileRestUntil_ = 0.0f;
    float nextToolLookAt_ = 0.0f;

    bool steering_ = false;
    Vec3 heading_{0.0f, 0.0f, 1.0f};  ///< the way it last steered
    Vec3 stuckFrom_{0.0f};
    float stuckCheckAt_ = 0.0f;
    float escapeUntil_ = 0.0f;
    float backUntil_ = 0.0f;  ///< the first part of an escape goes straight back
    Vec3 escapeAhead_{0.0f};
    float escapeSide_ = 1.0f;
    Vec3 escapeFrom_{0.0f};
    float escapeCheckAt_ = 0.0f;
    int stuckStreak_ = 0;
    float lastStuckAt_ = -1e9f;

    float lastReportAt_ = -1e9f;
    std::string lastLine_;

    std::vector<std::unique_ptr<BotErrand>> errands_;
    FloatingJoystick* errandJoystick_ = nullptr;  ///< what an errand off the planets steers
    const char* errandName_ = nullptr;            ///< the errand acting now, for the report
    PacingLog pacing_;
    float lastFrameAt_ = 0.0f;
    int starsPlanet_ = 0;  ///< the planet whose stars starsSeen_ counts
    int starsSeen_ = 0;
    float starsSince_ = 0.0f;
    std::set<int> planetsDone_;
};

}  // namespace siphon
