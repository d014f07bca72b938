/*
 * Buys machine levels at the worker and miner stations, one step per Act call. With target_ at -1
 * the call may choose a station; with a target it walks until that station's popup is active, then
 * taps its cheapest buyable row, again and again, until no row takes a tap or kGiveUp has passed.
 * Both endings set restUntil_, which holds back the next choice. A true return means the errand is
 * walking, tapping or waiting between taps; false means it has no use for this call.
 */
#include "game/bot/BotMachineErrand.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/automation/AMUpgrader.h"
#ifdef SIPHON_NAVIGATION
#include "game/automation/WorkerController.h"
#endif
#include "game/levels/ChunkManager.h"

namespace siphon {
namespace {

constexpr float kGiveUp = 30.0f;  // s the walk and the taps may take
constexpr float kRest = 60.0f;    // s before it looks again after nothing could be bought
constexpr float kTapGap = 0.3f;   // s between taps
constexpr float kReach = 0.6f;    // m from the pad's centre that counts as on it

// Takes the first enabled trigger collider under the station as the pad, and falls back to the
// station's own position when there is none.
Vec3 PadCentre(const GameObject& station) {
    for (const Collider* c : station.GetComponentsInChildren<Collider>())
        if (c->isTrigger() && c->enabled()) return c->bounds().center();
    return station.transform().position();
}

bool Tappable(const Button* b) {
    return b && b->gameObject()->activeInHierarchy() && b->IsInteractable();
}

}  // namespace

// The order matters, since target_ is an index into this list. The list holds raw pointers and is
// rebuilt on each Act call, not kept.
std::vector<BotMachineErrand::Station> BotMachineErrand::Stations() const {
    std::vector<Station> out;
#ifdef SIPHON_NAVIGATION
    // A worker's first level is its hire, which the bot's own errand makes.
    if (const WorkerController* w = workers_.Get()) {
        Station s{w->gameObject(), w->UIPopUp.Get(), {}};
        // At level 1 the row is left out, from level 2 on it can be bought. A station left with no
        // rows stays in the list, but Cheapest gives null for it and it is not chosen.
        if (w->W1Level > 1) s.rows.emplace_back(w->W1Up.Get(), w->W1Cost.Get());
        if (w->W2Level > 1) s.rows.emplace_back(w->W2Up.Get(), w->W2Cost.Get());
        out.push_back(s);
    }
#endif
    if (const AMUpgrader* m = miner_.Get())
        out.push_back({m->gameObject(),
                       m->UIPopUp.Get(),
                       {{m->AMStackUp.Get(), m->AMStackerCost.Get()},
                        {m->AMSpeedUp.Get(), m->AMSpeedCost.Get()}}});
    return out;
}

const Button* BotMachineErrand::Cheapest(const Station& s) {
    const Button* best = nullptr;
    long long cheapest = std::numeric_limits<long long>::max();
    for (const auto& [button, cost] : s.rows) {
        if (!button || !button->IsInteractable()) continue;
        const auto price = cost ? ParseCounter(cost->text) : std::nullopt;
        // A price that is missing or can't be read counts as one below the maximum: it still beats
        // the starting value, yet loses to any ordinary price. Rows of 500, unreadable and 200
        // give the 200 row; if none can be read, the first interactable one is kept.
        const long long p = price.value_or(std::numeric_limits<long long>::max() - 1);
        if (p < cheapest) cheapest = p, best = button;
    }
    return best;
}

bool BotMachineErrand::Act(const BotView& view, float now, BotHands& hands) {
    if (!view.inLevel) return false;
    ChunkManager* level = ChunkManager::Instance();
    // The scene searches run only when the level instance changes. The target is dropped with
    // them, as its index belonged to the old level's stations.
    if (level_.Get() != level) {
        level_ = level;
#ifdef SIPHON_NAVIGATION
        workers_ = FindObjectOfType<WorkerController>();
#endif
        miner_ = FindObjectOfType<AMUpgrader>();
        target_ = -1;
    }
    const std::vector<Station> stations = Stations();
    if (target_ < 0) {
        // The player's own upgrades and a hire come first; a full stack is sold first.
        const bool full = view.capacity == 0 || view.stacked >= view.capacity;
        // These conditions only hold back the start. Once a target is set they are not asked
        // again, so a stack that fills up on the way does not end the visit.
        if (now < restUntil_ || view.stars < 1 || view.upgradeAffordable || view.hireAffordable ||
            full)
            return false;
        // The first station with a buyable row wins; prices are compared within a station, not
        // between stations.
        for (std::size_t k = 0; k < stations.size(); ++k)
            if (stations[k].body->activeInHierarchy() && Cheapest(stations[k])) {
                target_ = static_cast<int>(k);
                since_ = now;
                break;
            }
        if (target_ < 0) return false;
    }
    const auto k = static_cast<std::size_t>(target_);
    // since_ is set once per visit, so walk and taps share the 30 s: begun at 100, the visit is
    // dropped just after 130 and the rest lasts until just after 190.
    if (k >= stations.size() || now - since_ > kGiveUp) {
        target_ = -1;
        restUntil_ = now + kRest;
        return false;
    }
    const Station& s = stations[k];
    if (!s.popup || !s.popup->activeInHierarchy()) {
        hands.walkTo(view, PadCentre(*s.body), kReach);
        return true;
    }
    hands.thumb.Release();
    if (now < nextTapAt_ || hands.thumb.tapPending()) return true;
    const Button* buy = Cheapest(s);
    const auto* rect = buy ? buy->GetComponent<RectTransform>() : nullptr;
    // Cheapest does not look at visibility, because stations are chosen while their popups are
    // still closed. Tappable adds that test before the finger goes down.
    if (!rect || !Tappable(buy)) {
        // Nothing more to buy here: dig on, look again in a while.
        target_ = -1;
        restUntil_ = now + kRest;
        return false;
    }
    hands.thumb.Tap(rect->ScreenRect().center());
    hands.bought();
    nextTapAt_ = now + kTapGap;
    return true;
}

}  // namespace siphon
