#pragma once
// A button: a touch that begins and ends on it clicks it. Its target graphic
// (the graphic on the same object unless set) is tinted by its state.
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Signal.h"

namespace siphon {

enum class ButtonState { Normal, Pressed, Disabled };

class Button : public Behaviour {
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = colors::kWhite;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Signal<> onClick;

    /// Shown, enabled, interactable, and no CanvasGroup above forbids it.
    bool IsInteractable() const;
    /// Held down by at least one finger.
    bool isPressed() const { return pressCount_ > 0; }
    ButtonState state() const { return StateFor(GroupsAllowInteraction()); }
    /// The state when the CanvasGroups above allow interaction or not.
    ButtonState StateFor(bool groupsAllow) const;
    Color TintFor(bool groupsAllow) const;
    Graphic* target() const;

    /// Clicks as a tap would, when interactable (for keys and the autoplay bot).
    bool Click();

    void OnDisable() override { pressCount_ = 0; }

  private:
    friend class EventSystem;
    bool GroupsAllowInteraction() const;
    int pressCount_ = 0;
};

}  // namespace siphon
