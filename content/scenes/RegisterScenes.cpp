#include "content/GameSetup.h"
#include "engine/core/SceneManager.h"

namespace siphon {

void RegisterScenes(const GameSetup& /*setup*/) {
    // The start scene is empty until the application core lands.
    SceneManager::Register(0, "Start", [](Scene&) {});
}

}  // namespace siphon
