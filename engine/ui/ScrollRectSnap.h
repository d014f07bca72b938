#pragma once
// An endless row of equally spaced buttons. While the finger drags the row,
// a button that falls more than kWrapDistance behind the centre marker on one
// side jumps to the far end of the other, so the row never ends; released,
// the row glides until the button nearest the marker sits on it. Bind
// StartDrag and EndDrag to the scroll panel's drag signals.
//
// Distances are in the root canvas's units (pixels of its reference
// resolution), so the row behaves alike on every screen; outside a canvas
// they are screen pixels.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace siphon {

class ScrollRectSnap : public Behaviour {
  public:
    static constexpr float kWrapDistance = 1200.0f;  ///< canvas units behind the centre
    static constexpr float kGlideRate = 5.0f;        ///< share of the way covered per second

    Ref<RectTransform> panel;              ///< the row that moves; the buttons are its children
    std::vector<Ref<RectTransform>> bttn;  ///< at least two, equally spaced along x
    Ref<RectTransform> center;             ///< the marker the nearest button glides onto
    std::vector<float> distance;           ///< |centre x - button x| per button
    std::vector<float> distReposition;     ///< centre x - button x per button

    void Start() override;
    void Update() override;
    void StartDrag() { dragging = true; }
    void EndDrag() { dragging = false; }

    bool isDragging() const { return dragging; }
    /// The button nearest the centre at the last frame.
    int nearestButton() const { return minButtonNum; }
    int spacing() const { return bttnDistance; }

  private:
    void LerpToBttn(float position);
    /// Screen pixels per canvas unit of the canvas the row is drawn on.
    float CanvasScale() const;

    bool dragging = false;
    int bttnDistance = 0;
    int minButtonNum = 0;
    int bttnLength = 0;
};

}  // namespace siphon
