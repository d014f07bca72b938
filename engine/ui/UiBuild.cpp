/*
 * Builds canvas widgets as game objects with their components already filled in. The rect-based
 * helpers go through MakeRect, which creates and places the object, and then add an image, a text
 * or a button on top. Most return the component they added rather than the object, so a caller can
 * go on adjusting it and use T to hang further children below it.
 */
#include "engine/ui/UiBuild.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace siphon {

Transform* T(Behaviour* component) {
    return &component->gameObject()->transform();
}

Canvas* MakeCanvas(const std::string& name, int sortOrder, Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    auto* canvas = object->AddComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    return canvas;
}

GameObject* MakeRect(const std::string& name, Transform* parent, const RectSpec& layout) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = layout.anchorMin;
    rect->anchorMax = layout.anchorMax;
    rect->pivot = layout.pivot;
    rect->anchoredPosition = layout.position;
    rect->sizeDelta = layout.size;
    return object;
}

Image* AddImage(GameObject* object, Color color, ImageShape shape) {
    auto* image = object->AddComponent<Image>();
    image->color = color;
    image->shape = shape;
    return image;
}

Image* MakeImage(const std::string& name, Transform* parent, const RectSpec& layout, Color color,
                 ImageShape shape) {
    return AddImage(MakeRect(name, parent, layout), color, shape);
}

Image* MakeIcon(const std::string& name, Transform* parent, const RectSpec& layout,
                const std::string& icon, Color tint) {
    Image* image = MakeImage(name, parent, layout, tint);
    image->SetIcon(icon);
    // An icon takes no touches, so one laid over a button leaves the click to the button.
    image->raycastTarget = false;
    return image;
}

Text* MakeText(const std::string& name, Transform* parent, const RectSpec& layout,
               const std::string& text, float fontSize, Color color) {
    auto* label = MakeRect(name, parent, layout)->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bestFit = true;
    // Best fit may shrink a long text to half its asked size but no further: 44 can go down to 22.
    label->minFontSize = fontSize * 0.5f;
    return label;
}

Button* MakeButton(const std::string& name, Transform* parent, const RectSpec& layout, Color color,
                   const std::string& label, float fontSize) {
    GameObject* object = MakeRect(name, parent, layout);
    AddImage(object, color, ImageShape::RoundedRect);
    auto* button = object->AddComponent<Button>();
    // The label is a child object, so the walk draws it after the button's image. Fill(12) gives a
    // size of -24 between full anchors, which leaves 12 units free on each side.
    if (!label.empty())
        MakeText("Label", &object->transform(), RectSpec::Fill(12.0f), label, fontSize);
    return button;
}

}  // namespace siphon
