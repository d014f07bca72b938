#pragma once
// The game as `siphon --headless` starts it, for benchmarks that play whole
// scenes: a first launch's empty data folder, the platform without a window,
// physics, events, tweens and every scene, then the start scene loaded.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/GameSetup.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Tween.h"

namespace siphon::bench {

/// An empty data folder under the system's temporary folder, named from `prefix`, with the
/// preference store open on it and the clocks and input reset: a first launch. Empty when
/// no folder could be made.
inline std::string FreshDataFolder(const char* prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    DataFolder::SetOverride(pattern);
    PlayerPrefs::Open(std::filesystem::path(pattern) / "prefs.db");
    Time::Reset();
    Input::Reset();
    return pattern;
}

/// Closes the store on a folder from FreshDataFolder and removes it.
inline void RemoveDataFolder(const std::string& folder) {
    PlayerPrefs::Close();
    DataFolder::SetOverride({});
    std::filesystem::remove_all(folder);
}

/// Everything StartHeadlessGame installs, with no scene loaded yet.
inline void InstallHeadlessGame(Application& app) {
    PlatformOptions platform;
    platform.headless = true;
    InstallPlatform(app, platform);
    app.AddService(std::make_unique<PhysicsWorld>());
    app.AddService(std::make_unique<EventSystem>());
    app.AddService(std::make_unique<TweenRunner>());
    GameSetup setup;
    setup.headless = true;
    RegisterScenes(setup);
}

inline void StartHeadlessGame(Application& app) {
    InstallHeadlessGame(app);
    SceneManager::LoadScene(0);
}

}  // namespace siphon::bench
