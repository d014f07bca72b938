/*
 * Keeps a looping row of buttons centred on a marker. Start measures the spacing once and sizes
 * the distance arrays; each Update measures the buttons against the marker, shifts those too far
 * off by one row length, picks the nearest and, unless a drag is on, eases the panel towards it.
 */
#include "engine/ui/ScrollRectSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace siphon {

void ScrollRectSnap::Start() {
    bttnLength = static_cast<int>(bttn.size());
    distance.assign(bttn.size(), 0.0f);
    distReposition.assign(bttn.size(), 0.0f);
    if (bttnLength < 2 || !bttn[0] || !bttn[1]) {
        // One button cannot tell the spacing: the row glides but never wraps.
        Log::Warn("Snapping row \"{}\" needs two buttons to wrap around; it has {}",
                  gameObject()->name, bttnLength);
        bttnDistance = 0;
        return;
    }
    bttnDistance =
        static_cast<int>(std::fabs(bttn[1]->anchoredPosition.x - bttn[0]->anchoredPosition.x));
}

float ScrollRectSnap::CanvasScale() const {
    // The outermost canvas sets the units of everything drawn on it.
    const Canvas* root = nullptr;
    // The climb goes on past the first canvas found, so the last one met, the outermost, is kept.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    const float scale = root ? root->scaleFactor() : 1.0f;
    return scale > 1e-6f ? scale : 1.0f;
}

void ScrollRectSnap::Update() {
    // Skips frames before Start has sized the arrays, or after the button list has changed length.
    if (!center || distance.size() != bttn.size()) return;
    const float scale = CanvasScale();
    const float centreX = center->ScreenPosition().x / scale;
    const float wrap = static_cast<float>(bttnDistance) * static_cast<float>(bttnLength);
    for (size_t i = 0; i < bttn.size(); ++i) {
        RectTransform* b = bttn[i].Get();
        if (!b) {
            // An infinite distance keeps a missing button from being nearest while another exists;
            // if all are missing, the null check before the glide catches it.
            distance[i] = distReposition[i] = INFINITY;
            continue;
        }
        distReposition[i] = centreX - b->ScreenPosition().x / scale;
        distance[i] = std::fabs(distReposition[i]);
        // Five buttons 300 apart wrap by 1500, so one 1250 left of the marker lands 250 right of
        // it.
        if (distReposition[i] > kWrapDistance) b->anchoredPosition.x += wrap;
        if (distReposition[i] < -kWrapDistance) b->anchoredPosition.x -= wrap;
    }
    if (distance.empty()) return;
    const float m = *std::min_element(distance.begin(), distance.end());
    // The highest index wins a tie.
    for (size_t i = 0; i < distance.size(); ++i)
        if (distance[i] == m) minButtonNum = static_cast<int>(i);
    if (!dragging && bttn[static_cast<size_t>(minButtonNum)])
        LerpToBttn(-bttn[static_cast<size_t>(minButtonNum)]->anchoredPosition.x);
}

void ScrollRectSnap::LerpToBttn(float position) {
    if (!panel) return;
    // At 60 frames per second this covers about 0.083 of the remaining way; the clamp stops a long
    // frame from overshooting.
    const float k = std::clamp(kGlideRate * Time::unscaledDeltaTime, 0.0f, 1.0f);
    float& x = panel->anchoredPosition.x;
    x += (position - x) * k;
}

}  // namespace siphon
