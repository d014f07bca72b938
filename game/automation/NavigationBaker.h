#pragma once
// Keeps the level's navigation mesh in step with the dug terrain: starts it
// on the first frame, then asks for a rebuild every two seconds. Builds read
// only what changed and run off the main thread; workers walk the last mesh
// until the new one is in.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace siphon {

class NavMeshSurface;

class NavigationBaker : public Behaviour {
  public:
    static constexpr float kRebakeInterval = 2.0f;  ///< s between rebuilds

    Ref<NavMeshSurface> surface;  ///< none: the surface on this object

    void Start() override;

  private:
    Task Rebake();
};

}  // namespace siphon
