/*
 * BillFlies places a bill on screen and records its flight; Update moves the recorded bills along
 * a curve and hands landed ones to idle_. TakeBill draws on idle_ before it copies the template,
 * so new objects are made only when no kept bill is left.
 */
#include "game/ui/CounterFlight.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace siphon {

GameObject* CounterFlight::TakeBill() {
    while (!idle_.empty()) {
        Ref<GameObject> kept = idle_.back();
        idle_.pop_back();
        // A kept bill may have been destroyed meanwhile; such an entry is dropped and the next one
        // tried.
        if (kept) {
            kept->SetActive(true);
            return kept.Get();
        }
    }
    if (!bill) {
        Log::Warn("Cash flight: no bill template; the conveyor's bills fly on their own");
        return nullptr;
    }
    return bill.Instantiate(&transform());
}

bool CounterFlight::BillFlies(Vec2 fromPixel, float seconds) {
    // The length must be positive because Update divides by it.
    if (!target || flying() >= kMaxFlying || seconds <= 0.0f) return false;
    GameObject* made = TakeBill();
    auto* rect = made ? made->GetComponent<RectTransform>() : nullptr;
    if (!rect) return false;
    rect->SetScreenPosition(fromPixel);
    // Half the paths swing one way, half the other, so a pile fans out.
    const Vec2 line = target->ScreenPosition() - fromPixel;
    // The line turned by 90 degrees at full length: (100, 0) gives (0, 100), so a bend of 0.3
    // swings at most 30 pixels either way.
    const Vec2 side(-line.y, line.x);
    const float swing = bend * Random::Range(-1.0f, 1.0f);
    flights_.push_back({made, fromPixel, side * swing, 0.0f, seconds});
    return true;
}

void CounterFlight::Update() {
    if (!target) return;
    // Read anew each frame, so bills in flight still land on a counter that moves.
    const Vec2 to = target->ScreenPosition();
    const float dt = Time::deltaTime;
    size_t k = 0;
    while (k < flights_.size()) {
        Flight& f = flights_[k];
        f.age += dt;
        const float u = std::clamp(f.age / f.length, 0.0f, 1.0f);
        GameObject* shown = f.bill.Get();
        if (shown) {
            // Quick off the pile, slowing a little into the counter.
            const float e = 1.0f - (1.0f - u) * (1.0f - u);
            // This is the control point of a quadratic curve, so the path itself passes only half
            // the swing off the line: 15 pixels for a swing of 30.
            const Vec2 mid = (f.from + to) * 0.5f + f.swing;
            const Vec2 at =
                (1.0f - e) * (1.0f - e) * f.from + 2.0f * (1.0f - e) * e * mid + e * e * to;
            if (auto* rect = shown->GetComponent<RectTransform>()) rect->SetScreenPosition(at);
            // Shrinks the bill from 1.15 at the start to 0.7 at the counter.
            const float s = 1.15f - 0.45f * e;
            shown->transform().SetLocalScale(Vec3(s, s, 1.0f));
        }
        if (u < 1.0f) {
            ++k;
            continue;
        }
        if (shown) {
            shown->SetActive(false);
            idle_.push_back(f.bill);
        }
        // The next flight slides into slot k, so k does not advance. The erase also invalidates f,
        // which is why the bill goes to idle_ first.
        flights_.erase(flights_.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

}  // namespace siphon
