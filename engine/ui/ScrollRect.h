#pragma once
// A scroll view: a finger dragging inside the viewport moves the content;
// released, the content glides on (inertia) and springs back inside the
// viewport (elastic) or stops at its edges (clamped). The viewport clips its
// children. Normalized positions run 0..1: horizontal 0 shows the content's
// left edge, vertical 0 its bottom edge. Movement runs in unscaled time, so a
// paused game still scrolls.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Signal.h"

namespace siphon {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Behaviour {
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  ///< null: this object's own rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  ///< s to spring back inside the viewport
    bool inertia = true;
    float decelerationRate = 0.135f;  ///< share of the speed kept after one second

    Signal<Vec2> onValueChanged;  ///< normalizedPosition, once per frame it changed
    Signal<> onBeginDrag;
    Signal<> onEndDrag;

    RectTransform* viewRect() const;
    /// Canvas units of the content's parent per second.
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vec2(0.0f); }
    bool dragging() const { return dragging_; }

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }

    // Touch handling, called by the EventSystem.
    /// A finger went down inside: the glide stops.
    void OnInitializePotentialDrag() { velocity_ = Vec2(0.0f); }
    void OnBeginDrag(Vec2 screenPos);
    void OnDrag(Vec2 screenPos);
    void OnEndDrag();

    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Bounds {
        Rect view;     ///< screen pixels
        Rect content;  ///< screen pixels, grown to the view's size when smaller
        Vec2 pixelsPerUnit{1.0f};
    };
    bool ComputeBounds(Bounds& out) const;
    /// How far (in content units) the content must move to sit inside the view after moving by
    /// `delta`.
    Vec2 CalculateOffset(const Bounds& b, Vec2 delta) const;
    void SetNormalizedAxis(int axis, float value);
    void SetContentPosition(Vec2 position);

    bool dragging_ = false;
    Vec2 velocity_{0.0f};
    Vec2 pointerStart_{0.0f};
    Vec2 contentStart_{0.0f};
    Vec2 prevPosition_{0.0f};
    bool hasPrev_ = false;
    Vec2 lastNormalized_{0.0f};
    bool hasNormalized_ = false;  ///< the first frame only records where the view starts
};

}  // namespace siphon
