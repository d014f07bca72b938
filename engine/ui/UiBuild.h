#pragma once
// Small helpers for building canvas widgets in code, as a scene editor would
// lay them out: a rect with anchors, an image, a label, a button.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace siphon {

class Canvas;
class GameObject;
class Behaviour;
class Transform;

/// Where a rect sits in its parent, in canvas units (see RectTransform).
struct RectSpec {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 position{0.0f};
    Vec2 size{100.0f};

    /// Fixed size at one anchor point; the pivot sits on the anchor.
    static RectSpec At(Vec2 anchor, Vec2 position, Vec2 size) {
        return {anchor, anchor, anchor, position, size};
    }
    /// Fills the parent, inset by `margin` on every side.
    static RectSpec Fill(float margin = 0.0f) {
        return {Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f), Vec2(-2.0f * margin)};
    }
};

/// A root (or child) object with a Canvas drawn at `sortOrder`.
Canvas* MakeCanvas(const std::string& name, int sortOrder, Transform* parent = nullptr);
/// An object with a RectTransform under `parent`.
/// The transform of a component's object: where a builder hangs its children.
Transform* T(Behaviour* component);
GameObject* MakeRect(const std::string& name, Transform* parent, const RectSpec& layout);
Image* AddImage(GameObject* object, Color color, ImageShape shape = ImageShape::Rect);
Image* MakeImage(const std::string& name, Transform* parent, const RectSpec& layout, Color color,
                 ImageShape shape = ImageShape::Rect);
Image* MakeIcon(const std::string& name, Transform* parent, const RectSpec& layout,
                const std::string& icon, Color tint = colors::kWhite);
Text* MakeText(const std::string& name, Transform* parent, const RectSpec& layout,
               const std::string& text, float fontSize, Color color = colors::kWhite);
/// A rounded button with a centred label (empty label: none).
Button* MakeButton(const std::string& name, Transform* parent, const RectSpec& layout, Color color,
                   const std::string& label = {}, float fontSize = 44.0f);

/// Each click calls `action(*target)` while `target` lives; once it is destroyed (a scene
/// change), a click does nothing. No button: nothing to wire.
template <class T, class F>
void OnClick(Button* button, T* target, F action) {
    if (!button) return;
    Ref<T> ref(target);
    button->onClick.AddListener([ref, action] {
        if (ref) action(*ref);
    });
}

}  // namespace siphon
