/*
 * Collects a run's timings as a list of visits, of which only the last is still written to. Arrive
 * opens a visit; Purchase, Star and Spend add to it and do nothing before the first one. Sample
 * runs beside them on its own timer.
 */
#include "game/bot/PacingLog.h"

#include <cstddef>

namespace siphon {

void PacingLog::Arrive(float time, int planet) {
    if (const PlanetPacing* now = Current(); now && now->planet == planet) return;
    PlanetPacing visit;
    visit.planet = planet;
    visit.arrived = time;
    visits_.push_back(visit);
}

void PacingLog::Purchase(float time) {
    PlanetPacing* now = Current();
    if (!now) return;
    now->purchases.push_back(time);
    now->waits.push_back(now->waitingFor);
    now->waitingFor = 0.0f;
}

void PacingLog::Star(float time, int k, long long cash, long long coins) {
    PlanetPacing* now = Current();
    // A star already noted on this visit keeps its first time and counters and is not counted
    // twice.
    if (!now || k < 0 || k > 2 || now->stars[static_cast<std::size_t>(k)] >= 0.0f) return;
    const auto i = static_cast<std::size_t>(k);
    now->stars[i] = time;
    now->cashAtStar[i] = cash;
    now->coinsAtStar[i] = coins;
    ++starsTotal_;
}

void PacingLog::Spend(BotActivity what, float dt) {
    PlanetPacing* now = Current();
    if (!now || dt <= 0.0f) return;
    now->seconds[static_cast<std::size_t>(what)] += dt;
    if (what != BotActivity::Away) now->waitingFor += dt;
}

void PacingLog::Sample(float time, long long cash, long long coins, float progress) {
    // The gap counts from the last kept sample: after one at 0 s, calls at 3, 6, 9 and 12 s keep
    // those at 6 and 12.
    if (time - lastSampleAt_ < kSampleEvery) return;
    lastSampleAt_ = time;
    const PlanetPacing* now = Current();
    samples_.push_back({time, now ? now->planet : 0, cash, coins, progress, starsTotal_});
}

}  // namespace siphon
