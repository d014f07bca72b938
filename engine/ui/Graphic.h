#pragma once
// Something the canvas draws in its object's rect: an image or a text. A
// graphic with raycastTarget takes touches that land on its rect (whether or
// not it is transparent), so it blocks whatever lies behind it.
#include "engine/core/Behaviour.h"
#include "engine/ui/Color.h"

namespace siphon {

class Graphic : public Behaviour {
  public:
    Color color = colors::kWhite;
    bool raycastTarget = true;
};

}  // namespace siphon
