#pragma once
// The root of a screen-space UI. Its children are laid out in canvas units:
// the reference resolution (1080x1920, portrait) is scaled to the screen by
// the smaller of width/referenceWidth and height/referenceHeight, so the whole
// reference layout always fits on the screen; the spare room of a wider or
// taller screen goes to the stretching anchors. Canvases draw and take
// touches in sortOrder (higher in front), ties in hierarchy order. A Canvas
// below another canvas starts a layer of its own with its own sortOrder.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiFrame.h"

namespace siphon {

class Canvas : public Behaviour {
  public:
    Vec2 referenceResolution{1080.0f, 1920.0f};
    /// Used instead on screens wider than tall, when set (both sides above 0): a
    /// portrait layout scaled to fit a landscape screen's height would be tiny,
    /// so a landscape canvas is laid out this size (its layout must fit the height).
    Vec2 landscapeReferenceResolution{0.0f, 0.0f};
    int sortOrder = 0;

    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// The canvas in canvas units (the screen divided by scaleFactor()).
    Vec2 size() const;
    /// The frame of the canvas rect: origin at the screen's bottom-left.
    UiFrame RootFrame() const;

    /// Shown canvases, back to front.
    static std::vector<Canvas*> ActiveInDrawOrder();

    void OnEnable() override;
    void OnDisable() override;

  private:
    // Live canvases register themselves, so finding them each frame never
    // walks the whole scene (a planet holds thousands of tile markers).
    static std::vector<Canvas*>& Live();
};

}  // namespace siphon
