#pragma once
// The percentage written on the progress bar, read from the bar's fill so it
// always agrees with what the bar shows. Rounded down: the bar never reads
// "50%" before the first star is earned.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class Image;
class Text;

class ProgressLabel : public Behaviour {
  public:
    Ref<Image> fill;
    Ref<Text> label;

    void LateUpdate() override;
};

}  // namespace siphon
