#include "game/automation/NavigationBaker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshSurface.h"

namespace siphon {

void NavigationBaker::Start() {
    if (!surface) surface = GetComponent<NavMeshSurface>();
    if (!surface) {
        Log::Warn("NavigationBaker on '{}' has no navigation surface; workers stay home", name());
        return;
    }
    // The first mesh builds in the background too: the level opens without a
    // hitch and workers start walking as soon as it is in.
    surface->UpdateNavMesh();
    StartCoroutine(Rebake());
}

Task NavigationBaker::Rebake() {
    while (true) {
        co_await WaitForSeconds(kRebakeInterval);
        if (NavMeshSurface* s = surface.Get()) s->UpdateNavMesh();
    }
}

}  // namespace siphon
