/*
 * Decides whether a button may be used, and which state and tint follow from that. IsInteractable
 * combines the button's own flags with a walk up through the CanvasGroups, and Click refuses to
 * fire unless it passes. StateFor and TintFor take the group answer as an argument, so a caller
 * that already knows it avoids the walk.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace siphon {

bool Button::GroupsAllowInteraction() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const GameObject* object = t->gameObject();
        if (const CanvasGroup* group = object->GetComponent<CanvasGroup>();
            group && group->isActiveAndEnabled()) {
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) return true;
        }
        // Tested after the group, so a CanvasGroup on the canvas object itself still counts, while
        // those above it do not.
        if (object->GetComponent<Canvas>()) return true;
    }
    return true;
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupsAllowInteraction();
}

ButtonState Button::StateFor(bool groupsAllow) const {
    if (!interactable || !groupsAllow) return ButtonState::Disabled;
    return isPressed() ? ButtonState::Pressed : ButtonState::Normal;
}

Color Button::TintFor(bool groupsAllow) const {
    switch (StateFor(groupsAllow)) {
        case ButtonState::Normal:
            return normalColor;
        case ButtonState::Pressed:
            return pressedColor;
        case ButtonState::Disabled:
            return disabledColor;
    }
    return normalColor;
}

Graphic* Button::target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace siphon
