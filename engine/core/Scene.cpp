/*
 * Forwards the static scene calls to the current World and lists a scene's roots. SceneManager
 * holds no state of its own, so each call acts on whichever world World::Get() returns at that
 * moment; Get makes a fallback world when none is current.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace siphon {

Scene::~Scene() = default;

// Builds a new vector on each call, so a caller may reparent or reorder roots while walking the
// result. The copy doesn't keep the objects alive: a pointer in it dangles once its object is
// deleted.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (Transform* t : roots_) out.push_back(t->gameObject());
    return out;
}

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    World::Get().RegisterScene(buildIndex, std::move(name), std::move(builder));
}
bool SceneManager::HasScene(int buildIndex) {
    return World::Get().HasScene(buildIndex);
}
std::string SceneManager::SceneName(int buildIndex) {
    return World::Get().SceneName(buildIndex);
}
int SceneManager::sceneCountInBuildSettings() {
    return World::Get().SceneCount();
}
bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    return World::Get().RequestLoad(buildIndex, mode);
}
bool SceneManager::UnloadScene(int buildIndex) {
    return World::Get().RequestUnload(buildIndex);
}
Scene* SceneManager::GetActiveScene() {
    return World::Get().activeScene();
}
void SceneManager::SetActiveScene(Scene* scene) {
    World::Get().SetActiveScene(scene);
}
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    return World::Get().SceneByBuildIndex(buildIndex);
}
int SceneManager::AddSceneLoaded(LoadedCallback callback) {
    return World::Get().AddSceneLoaded(std::move(callback));
}
void SceneManager::RemoveSceneLoaded(int id) {
    World::Get().RemoveSceneLoaded(id);
}

}  // namespace siphon
