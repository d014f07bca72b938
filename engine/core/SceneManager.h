#pragma once
// Scenes are built by code: a builder per build index fills a fresh scene.
// Loads requested during a frame happen at its end; outside a frame at once.
#include <functional>
#include <string>

#include "engine/core/Scene.h"

namespace siphon {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;
    using LoadedCallback = std::function<void(Scene&, LoadSceneMode)>;

    /// Adds a scene to the build's list; an empty builder takes the index out.
    static void Register(int buildIndex, std::string name, Builder builder);
    static bool HasScene(int buildIndex);
    static std::string SceneName(int buildIndex);
    /// Number of registered build indices (the highest index + 1).
    static int sceneCountInBuildSettings();

    /// Returns false, with a log line, when no scene is registered at the index.
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static bool UnloadScene(int buildIndex);
    static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);
    static Scene* GetSceneByBuildIndex(int buildIndex);

    static int AddSceneLoaded(LoadedCallback callback);
    static void RemoveSceneLoaded(int id);
};

}  // namespace siphon
