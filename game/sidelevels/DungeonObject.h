#pragma once
// A dungeon object (tagged "CashObject"): the vacuum breaks it stage by
// stage, `DigTime` seconds of contact each. The contact time adds up over
// any number of touches; once the last stage breaks the object shows what it
// held and loses its collider.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Signal.h"
#include "game/terrain/IDigObject.h"

namespace siphon {

class Animation;

class DungeonObject : public Behaviour, public IDigObject {
  public:
    float DigTime = 3.0f;  ///< s of contact per stage
    Ref<Animation> anim;   ///< played at each broken stage
    bool Cleared = false;
    Ref<GameObject> Spawn;               ///< the contents, shown when cleared
    std::vector<Ref<GameObject>> Parts;  ///< the stages; only the current one shows
    Signal<> onCleared;                  ///< the scene may start something off it

    void Activate() override { Active = true; }
    void Deactivate() override { Active = false; }
    bool active() const { return Active; }
    int stage() const { return i; }

    void Update() override;

  private:
    float t = 0.0f;
    int i = 0;
    bool Active = false;
};

}  // namespace siphon
