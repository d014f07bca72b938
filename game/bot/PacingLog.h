#pragma once
// What a bot run records for its pacing report: when it arrived on each
// planet, each purchase, each star with the cash and coins shown then, how
// its time went (digging, selling, walking to stations, off the planets) and
// a sample of cash and progress every few seconds for the chart. It only
// writes down what the bot saw; PacingReport.h turns it into tables.
#include <array>
#include <map>
#include <vector>

namespace siphon {

/// How the bot spends a moment of game time.
enum class BotActivity : int { Digging, Selling, Walking, Away };
inline constexpr int kBotActivities = 4;

/// One planet's visit, in game seconds since the run began.
struct PlanetPacing {
    int planet = 0;
    float arrived = 0.0f;
    std::vector<float> purchases;  ///< upgrades and hires
    /// Per purchase, the seconds on the planet before it (since the last one,
    /// or the arrival). Time with every row at the planet's cap is waiting
    /// too: the player has nothing to buy. Time off the planet is not.
    std::vector<float> waits;
    float waitingFor = 0.0f;  ///< such seconds since the last purchase (or the arrival)
    std::array<float, 3> stars{-1.0f, -1.0f, -1.0f};  ///< -1: not reached on this visit
    std::array<long long, 3> cashAtStar{};
    std::array<long long, 3> coinsAtStar{};
    std::array<float, kBotActivities> seconds{};  ///< time spent per BotActivity
};

/// A point of the cash and progress chart.
struct PacingSample {
    float time = 0.0f;
    int planet = 0;
    long long cash = 0;
    long long coins = 0;
    float progress = 0.0f;  ///< the planet's progress bar, 0..1
    int starsTotal = 0;     ///< stars earned over the run so far
};

class PacingLog {
  public:
    /// Every this many seconds of game time a sample is kept.
    static constexpr float kSampleEvery = 5.0f;

    /// The bot stands on `planet`: a new visit begins unless it is the one going on.
    void Arrive(float time, int planet);
    void Purchase(float time);
    /// Star `k` (0..2) showed with these counters.
    void Star(float time, int k, long long cash, long long coins);
    /// `dt` seconds spent doing `what` on the current visit (or before the
    /// first: dropped). Every second on the planet is a second waiting for
    /// the next purchase.
    void Spend(BotActivity what, float dt);
    /// Keeps a sample when kSampleEvery has passed since the last one.
    void Sample(float time, long long cash, long long coins, float progress);

    const std::vector<PlanetPacing>& visits() const { return visits_; }
    const std::vector<PacingSample>& samples() const { return samples_; }

  private:
    PlanetPacing* Current() { return visits_.empty() ? nullptr : &visits_.back(); }

    std::vector<PlanetPacing> visits_;
    std::vector<PacingSample> samples_;
    float lastSampleAt_ = -1e9f;
    int starsTotal_ = 0;
};

}  // namespace siphon
