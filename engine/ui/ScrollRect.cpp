/*
 * Scrolls by changing the content's anchoredPosition. Drag events place the content directly;
 * LateUpdate runs the spring-back, glide and clamping once no finger holds it, and during a drag
 * samples the speed that the glide inherits on release. Edges are compared in screen pixels, then
 * divided by pixelsPerUnit to give units of the content's parent, in which position and velocity
 * are kept. A Bounds describes the content where it stood when measured, so a move planned after
 * that is passed to CalculateOffset as a delta.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace siphon {
namespace {

// The pull needed grows faster than the stretch, as on a phone's native lists.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The result approaches viewSize but never reaches it: a stretch of 100 in a view of 200 gives
    // (1 - 1/1.275) * 200, about 43.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::ComputeBounds(Bounds& out) const {
    const RectTransform* c = content.Get();
    const RectTransform* v = viewRect();
    if (!c || !v) return false;
    out.view = v->ScreenRect();
    UiFrame contentFrame = c->Frame();
    out.content = contentFrame.ScreenRect();
    const Transform* parent = c->transform().parent();
    UiFrame parentFrame =
        parent ? RectTransform::ParentFrameOf(*parent->gameObject()) : contentFrame;
    out.pixelsPerUnit = glm::abs(parentFrame.scale);
    for (int a = 0; a < 2; ++a) {
        // The floor keeps the divisions by pixelsPerUnit finite when a parent is scaled to zero.
        if (out.pixelsPerUnit[a] < 1e-6f) out.pixelsPerUnit[a] = 1e-6f;
        // Content smaller than the view rests against the side of its pivot.
        float excess = out.view.size()[a] - out.content.size()[a];
        // A view of 100 and content of 60 leave 40 over; with pivot 0.25 the minimum moves out by
        // 10 and the maximum by 30.
        if (excess > 0.0f) {
            out.content.min[a] -= excess * c->pivot[a];
            out.content.max[a] += excess * (1.0f - c->pivot[a]);
        }
    }
    return true;
}

Vec2 ScrollRect::CalculateOffset(const Bounds& b, Vec2 delta) const {
    Vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    // The bounds are at least as large as the view, so at most one edge per axis can lie inside
    // it. With the view at 0..100, content at 0..300 and a delta of 20 pixels, the left edge would
    // stand at 20 and the offset is -20.
    Vec2 deltaPx = delta * b.pixelsPerUnit;
    Vec2 min = b.content.min + deltaPx;
    Vec2 max = b.content.max + deltaPx;
    if (horizontal) {
        if (min.x > b.view.min.x)
            offset.x = b.view.min.x - min.x;
        else if (max.x < b.view.max.x)
            offset.x = b.view.max.x - max.x;
    }
    if (vertical) {
        if (max.y < b.view.max.y)
            offset.y = b.view.max.y - max.y;
        else if (min.y > b.view.min.y)
            offset.y = b.view.min.y - min.y;
    }
    return offset / b.pixelsPerUnit;
}

Vec2 ScrollRect::normalizedPosition() const {
    Bounds b;
    if (!ComputeBounds(b)) return Vec2(0.0f);
    Vec2 out;
    for (int a = 0; a < 2; ++a) {
        float hidden = b.content.size()[a] - b.view.size()[a];
        // With nothing hidden there is no distance to divide by, so the axis reads 0 or 1 by the
        // side the content has shifted to.
        if (hidden <= 0.0f)
            out[a] = b.view.min[a] > b.content.min[a] ? 1.0f : 0.0f;
        else
            out[a] = (b.view.min[a] - b.content.min[a]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    SetNormalizedAxis(0, position.x);
    SetNormalizedAxis(1, position.y);
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    Bounds b;
    RectTransform* c = content.Get();
    if (!ComputeBounds(b) || !c || !std::isfinite(value)) return;
    float hidden = b.content.size()[axis] - b.view.size()[axis];
    // The inverse of normalizedPosition: 0.25 with 200 pixels hidden puts the content's minimum
    // edge 50 pixels before the view's.
    float contentMin = b.view.min[axis] - value * hidden;
    Vec2 position = c->anchoredPosition;
    position[axis] += (contentMin - b.content.min[axis]) / b.pixelsPerUnit[axis];
    SetContentPosition(position);
    velocity_[axis] = 0.0f;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    // A locked axis keeps its present value, whatever the caller worked out.
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    c->anchoredPosition = position;
}

void ScrollRect::OnBeginDrag(Vec2 screenPos) {
    RectTransform* c = content.Get();
    if (!c) return;
    dragging_ = true;
    pointerStart_ = screenPos;
    contentStart_ = c->anchoredPosition;
    onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(Vec2 screenPos) {
    Bounds b;
    RectTransform* c = content.Get();
    if (!dragging_ || !c || !ComputeBounds(b)) return;
    // Measured from the start of the drag, not from the last event, so the rubber correction of
    // one event does not build up in the next.
    Vec2 position = contentStart_ + (screenPos - pointerStart_) / b.pixelsPerUnit;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    Vec2 offset = CalculateOffset(b, position - c->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        Vec2 viewUnits = b.view.size() / b.pixelsPerUnit;
        // Adding the offset has put the content on the edge; this gives back a damped part of the
        // pull. Pulled 100 past the edge of a 200 unit view, it rests about 43 past it.
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.0f) position[a] -= RubberDelta(offset[a], viewUnits[a]);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag() {
    if (!dragging_) return;
    dragging_ = false;
    onEndDrag.Invoke();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vec2(0.0f);
}

void ScrollRect::LateUpdate() {
    Bounds b;
    RectTransform* c = content.Get();
    if (!c || !ComputeBounds(b)) return;
    float dt = Time::unscaledDeltaTime;
    Vec2 offset = CalculateOffset(b, Vec2(0.0f));
    if (!dragging_ && dt > 0.0f && (offset != Vec2(0.0f) || velocity_ != Vec2(0.0f))) {
        Vec2 position = c->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
                float speed = velocity_[a];
                float smooth = std::max(elasticity, 1e-4f);
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, smooth, dt);
                // Below one unit per second the speed is dropped, so the motion comes to an end.
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                velocity_[a] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of the frame rate: at 0.135 a
                // speed of 1000 is 135 after one second, however many frames that took.
                velocity_[a] *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
                if (std::fabs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0.0f;
            }
        }
        // The glide may have crossed an edge in this step, so the new position is checked again.
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(b, position - c->anchoredPosition);
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0.0f && hasPrev_) {
        Vec2 newVelocity = (c->anchoredPosition - prevPosition_) / dt;
        // At 60 frames per second a sixth of the new speed is mixed in, so one uneven frame does
        // not decide the glide. The cap holds the share at 1 for frames longer than 0.1 s.
        velocity_ = glm::mix(velocity_, newVelocity, std::min(1.0f, dt * 10.0f));
    }
    prevPosition_ = c->anchoredPosition;
    hasPrev_ = true;
    // Measured anew, because b predates the move above.
    Vec2 normalized = normalizedPosition();
    bool changed = glm::any(glm::greaterThan(glm::abs(normalized - lastNormalized_), Vec2(1e-5f)));
    lastNormalized_ = normalized;
    if (changed && hasNormalized_) onValueChanged.Invoke(normalized);
    hasNormalized_ = true;
}

}  // namespace siphon
