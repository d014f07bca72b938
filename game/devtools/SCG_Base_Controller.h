#pragma once
// Colours a decorative base model every frame from a few settings: the base
// colour onto its first part's material, the walls colour onto its second,
// the name and its colour onto its text label, and the lamp's colour and
// strength onto the point light among its children. A designer tunes the
// look while the game runs; nothing in play depends on it.
//
// The model's parts are the mesh renderers under this object, in order; the
// label is a canvas text over the model (the world's text is drawn on the
// canvas), linked by the scene builder. A missing part is skipped.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"

namespace siphon {

class Text;

class SCG_Base_Controller : public Behaviour {
  public:
    Color wallsColor = colors::kWhite;
    Color baseColor{0.235f, 0.235f, 0.235f, 1.0f};
    Color textColor = colors::kWhite;
    std::string baseText;
    Color lightColor = colors::kWhite;
    float lightIntensity = 1.0f;
    Ref<Text> label;  ///< the model's text label

    void Start() override;
    void Update() override;
};

}  // namespace siphon
