#pragma once
// A dig object of the drop level (tagged "CashObject"): the vacuum breaks it
// part by part, `DigTime` seconds of contact each, and once every part is
// gone it loses its collider, so whatever it held up falls.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/terrain/IDigObject.h"

namespace siphon {

class Animation;

class DropDigObject : public Behaviour, public IDigObject {
  public:
    float DigTime = 3.0f;  ///< s of contact per part
    Ref<Animation> anim;   ///< played per broken part
    bool Cleared = false;
    Template Effect;                     ///< made at each broken part
    std::vector<Ref<GameObject>> Parts;  ///< all shown at first; one hides per break

    void Activate() override { Active = true; }
    void Deactivate() override { Active = false; }
    bool active() const { return Active; }
    int partsBroken() const { return i; }

    void Update() override;

  private:
    float t = 0.0f;
    int i = 0;
    bool Active = false;
};

}  // namespace siphon
