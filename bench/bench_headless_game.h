#pragma once
// The game as `siphon --headless` starts it, for benchmarks that play whole
// scenes: the platform without a window, physics, events, tweens and every
// scene, then the start scene loaded.
#include <memory>

#include "content/GameSetup.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Tween.h"

namespace siphon::bench {

inline void StartHeadlessGame(Application& app) {
    PlatformOptions platform;
    platform.headless = true;
    InstallPlatform(app, platform);
    app.AddService(std::make_unique<PhysicsWorld>());
    app.AddService(std::make_unique<EventSystem>());
    app.AddService(std::make_unique<TweenRunner>());
    GameSetup setup;
    setup.headless = true;
    RegisterScenes(setup);
    SceneManager::LoadScene(0);
}

}  // namespace siphon::bench
