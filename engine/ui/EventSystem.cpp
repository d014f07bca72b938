/*
 * Turns the touches of a frame into button clicks, scroll drags and joystick input. Process keeps
 * one Pointer per live finger: Begin hit-tests and binds the targets, Move feeds them or turns a
 * press into a drag, and Finish unbinds them and may click. Begin, Move and Finish resolve buttons
 * through the same Raycast and FindHandlers pair, so the pressed look and the click follow one
 * rule. The pressed look itself is a count kept on the button, which SetPressShown must raise and
 * lower in pairs.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiWalk.h"

namespace siphon {
namespace {

// Draw order is back to front, so the last target that contains the point is
// the front-most one.
class RaycastVisitor : public UiVisitor {
  public:
    explicit RaycastVisitor(Vec2 point) : point_(point) {}
    const EventSystem::Hit& hit() const { return hit_; }

    bool Visit(const UiNode& node) override {
        // Children are clipped at least as tightly as their parent.
        if (!node.clip.Contains(point_)) return false;
        // A point outside this rect still returns true, because children may stick out of their
        // parent and be hit on their own.
        if (!node.blocksRaycasts || !node.screenRect.Contains(point_)) return true;
        for (const auto& component : node.object->components()) {
            if (auto* g = dynamic_cast<Graphic*>(component.get());
                g && g->raycastTarget && g->isActiveAndEnabled())
                hit_ = {node.object, g, nullptr};
        }
        // Checked after the graphics, so on an object that has both, the joystick area replaces
        // the graphic as the hit.
        if (auto* joystick = node.object->GetComponent<FloatingJoystick>();
            joystick && joystick->isActiveAndEnabled())
            hit_ = {node.object, nullptr, joystick};
        return true;
    }

  private:
    Vec2 point_;
    EventSystem::Hit hit_;
};

struct Handlers {
    Button* press = nullptr;
    ScrollRect* scroll = nullptr;
};

// The hit bubbles up to its canvas: the first button takes the press (even a
// non-interactable one, which then swallows it), the first scroll view the drag.
Handlers FindHandlers(const EventSystem::Hit& hit) {
    Handlers h;
    // A joystick hit gets no handlers, so a button further up the hierarchy is not pressed through
    // the area.
    if (!hit.object || hit.joystick) return h;
    for (Transform* t = &hit.object->transform(); t; t = t->parent()) {
        GameObject* object = t->gameObject();
        if (!h.press)
            if (auto* b = object->GetComponent<Button>(); b && b->isActiveAndEnabled()) h.press = b;
        if (!h.scroll)
            if (auto* s = object->GetComponent<ScrollRect>(); s && s->isActiveAndEnabled())
                h.scroll = s;
        // Tested after the lookups, so a button or scroll view on the canvas object itself still
        // counts, while those above it do not.
        if (object->GetComponent<Canvas>()) break;
    }
    return h;
}

}  // namespace

EventSystem* EventSystem::instance_ = nullptr;

EventSystem::EventSystem() {
    instance_ = this;
}

EventSystem::~EventSystem() {
    // Takes back the press counts, or buttons that outlive this object would go on looking
    // pressed.
    for (Pointer& p : pointers_) SetPressShown(p, false);
    // A newer instance may have registered itself meanwhile; its pointer must stay.
    if (instance_ == this) instance_ = nullptr;
}

EventSystem::Hit EventSystem::Raycast(Vec2 screenPos) {
    RaycastVisitor visitor(screenPos);
    WalkAllCanvases(visitor);
    return visitor.hit();
}

bool EventSystem::IsPointerOverUI(Vec2 screenPos) {
    return Raycast(screenPos).graphic != nullptr;
}

bool EventSystem::IsClaimedByUI(int fingerId) const {
    for (const Pointer& p : pointers_)
        if (p.fingerId == fingerId) return p.claimed;
    return false;
}

EventSystem::Pointer* EventSystem::Find(int fingerId) {
    for (Pointer& p : pointers_)
        if (p.fingerId == fingerId) return &p;
    return nullptr;
}

void EventSystem::Process() {
    // The loop runs over a copy, so click listeners that touch the input cannot disturb the
    // iteration.
    std::vector<Touch> touches;
    touches.reserve(static_cast<std::size_t>(Input::touchCount()));
    for (int i = 0; i < Input::touchCount(); ++i) touches.push_back(Input::GetTouch(i));

    // Mark and sweep: Begin and the loop below set the flag again, and whatever remains unmarked
    // is canceled at the end.
    for (Pointer& p : pointers_) p.seen = false;
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Began) {
            Finish(t.fingerId, t.position, true);  // a finger we lost track of
            Begin(t.fingerId, t.position);
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            Finish(t.fingerId, t.position, t.phase == TouchPhase::Canceled);
        } else if (Pointer* p = Find(t.fingerId)) {
            p->seen = true;
            if (t.phase == TouchPhase::Moved) Move(*p, t.position);
        }
    }
    // Fingers that vanished without an end (input reset, mouse replaced by fingers).
    for (std::size_t i = 0; i < pointers_.size();) {
        if (pointers_[i].seen) {
            ++i;
            continue;
        }
        // Finish erases this entry and the next one slides into its place, so the index must not
        // advance. Canceling means no click.
        Finish(pointers_[i].fingerId, pointers_[i].lastPosition, true);
    }
}

void EventSystem::Begin(int fingerId, Vec2 position) {
    Pointer p;
    p.fingerId = fingerId;
    p.pressPosition = p.lastPosition = position;
    p.seen = true;
    Hit hit = Raycast(position);
    if (hit.joystick) {
        if (hit.joystick->OnPointerDown(fingerId, position)) p.joystick = hit.joystick;
    } else if (hit.object) {
        // Set for plain panels too, so a touch on one is kept from the game even though it has no
        // button or scroll view.
        p.claimed = true;
        Handlers h = FindHandlers(hit);
        if (h.press && h.press->IsInteractable()) p.press = h.press;
        if (h.scroll) {
            p.scroll = h.scroll;
            h.scroll->OnInitializePotentialDrag();
        }
    }
    pointers_.push_back(p);
    SetPressShown(pointers_.back(), true);
}

void EventSystem::Move(Pointer& p, Vec2 position) {
    p.lastPosition = position;
    if (FloatingJoystick* joystick = p.joystick.Get()) {
        joystick->OnDrag(p.fingerId, position);
        return;
    }
    ScrollRect* scroll = p.scroll.Get();
    // Measured from the press position, so slow movement adds up: with a threshold of 10, three
    // steps of 4 pixels in one direction start the drag on the third, at 12.
    if (scroll && !p.dragging && glm::length(position - p.pressPosition) >= dragThreshold &&
        scroll->isActiveAndEnabled()) {
        // The list takes over: the button under the finger no longer clicks.
        SetPressShown(p, false);
        // Comes after SetPressShown, which needs the button still bound to lower its count.
        p.press.Reset();
        p.dragging = true;
        scroll->OnBeginDrag(position);
    }
    if (p.dragging) {
        if (scroll) scroll->OnDrag(position);
        return;
    }
    // Sliding off the button only drops the pressed look; the binding stays, so sliding back
    // restores it.
    if (Button* pressed = p.press.Get())
        SetPressShown(p, FindHandlers(Raycast(position)).press == pressed);
}

void EventSystem::Finish(int fingerId, Vec2 position, bool canceled) {
    Pointer* found = Find(fingerId);
    if (!found) return;
    // Off the list first: listeners below may start new touches or drop old ones.
    Pointer p = *found;
    pointers_.erase(pointers_.begin() + (found - pointers_.data()));
    SetPressShown(p, false);
    if (FloatingJoystick* joystick = p.joystick.Get()) joystick->OnPointerUp(fingerId);
    if (p.dragging)
        if (ScrollRect* scroll = p.scroll.Get()) scroll->OnEndDrag();
    Button* pressed = p.press.Get();
    // Interactability is tested again here because it can change while the finger is down.
    if (!canceled && pressed && pressed->IsInteractable() &&
        FindHandlers(Raycast(position)).press == pressed)
        pressed->onClick.Invoke();
}

void EventSystem::SetPressShown(Pointer& p, bool shown) {
    Button* button = p.press.Get();
    if (!button) {
        p.pressShown = false;
        return;
    }
    // One pointer adds at most 1 to a button's count. With two fingers on a button the count is 2,
    // and lifting one leaves 1, so it still looks pressed.
    if (p.pressShown == shown) return;
    p.pressShown = shown;
    button->pressCount_ = std::max(0, button->pressCount_ + (shown ? 1 : -1));
}

}  // namespace siphon
