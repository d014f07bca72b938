// Scenes of the world: the build-index registry, single and additive loads,
// and unloading a scene with everything in it.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/HeapPolicy.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace siphon {

// ---------------------------------------------------------------- scenes

void World::RegisterScene(int buildIndex, std::string name, SceneManager::Builder builder) {
    if (!builder) {
        registry_.erase(buildIndex);  // a build without this scene
        return;
    }
    registry_[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}

bool World::HasScene(int buildIndex) const {
    return registry_.count(buildIndex) > 0;
}

std::string World::SceneName(int buildIndex) const {
    auto it = registry_.find(buildIndex);
    return it == registry_.end() ? std::string() : it->second.name;
}

int World::SceneCount() const {
    // One past the highest registered index, not the number of entries: with scenes 0 and 4
    // registered it returns 5, and HasScene tells the gaps apart.
    return registry_.empty() ? 0 : registry_.rbegin()->first + 1;
}

Scene* World::PersistentScene() {
    if (!persistent_) {
        auto scene = std::make_unique<Scene>("DontDestroyOnLoad", -2);
        persistent_ = scene.get();
        loadedOrder_.push_back(persistent_);
        scenes_.push_back(std::move(scene));
    }
    return persistent_;
}

Scene* World::SceneByBuildIndex(int buildIndex) const {
    // Searches in load order, so if a scene was loaded additively twice, the older copy is found.
    for (Scene* s : loadedOrder_)
        if (s->buildIndex() == buildIndex) return s;
    return nullptr;
}

bool World::RequestLoad(int buildIndex, LoadSceneMode mode) {
    if (!HasScene(buildIndex)) {
        Log::Error("Scene with build index {} is not built yet; load refused", buildIndex);
        return false;
    }
    if (inFrame_) {
        // Waiting keeps a Single load from deleting the scene whose code is making the request.
        pendingLoads_.push_back({false, buildIndex, mode});
    } else {
        LoadNow(buildIndex, mode);
    }
    return true;
}

bool World::RequestUnload(int buildIndex) {
    if (!SceneByBuildIndex(buildIndex)) {
        Log::Warn("Scene with build index {} is not loaded; nothing to unload", buildIndex);
        return false;
    }
    if (inFrame_) {
        pendingLoads_.push_back({true, buildIndex, LoadSceneMode::Additive});
    } else {
        UnloadNow(SceneByBuildIndex(buildIndex));
    }
    return true;
}

void World::ProcessPendingLoads() {
    // Takes the list out first: a builder or callback may request more loads, which must not grow
    // the vector being walked. Any queued meanwhile wait in pendingLoads_ for the next call.
    auto pending = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (const auto& p : pending) {
        if (p.unload) {
            // Looked up again because an earlier entry may have unloaded it, for example a Single
            // load or a second unload request.
            if (Scene* s = SceneByBuildIndex(p.buildIndex)) UnloadNow(s);
        } else {
            LoadNow(p.buildIndex, p.mode);
        }
    }
}

void World::UnloadNow(Scene* scene) {
    // Last root first, like children.
    while (!scene->rootTransforms().empty()) {
        GameObject* root = scene->rootTransforms().back()->gameObject();
        // A root whose destruction is already under way is only taken off the list. Leaving it
        // there would keep the loop on the same entry forever.
        if (root->destroying_) {
            scene->rootTransformsMutable().pop_back();
            continue;
        }
        DestroyObjectNow(root);
    }
    loadedOrder_.erase(std::remove(loadedOrder_.begin(), loadedOrder_.end(), scene),
                       loadedOrder_.end());
    if (persistent_ == scene) persistent_ = nullptr;
    if (activeScene_ == scene) {
        activeScene_ = nullptr;
        // No break, so the most recently loaded scene wins: with A, B and C loaded and C unloaded,
        // B becomes active. With none left the pointer stays null.
        for (Scene* s : loadedOrder_)
            if (s != persistent_) activeScene_ = s;
    }
    auto it =
        std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == scene; });
    if (it != scenes_.end()) scenes_.erase(it);
}

void World::LoadNow(int buildIndex, LoadSceneMode mode) {
    auto entry = registry_.find(buildIndex);
    // The scene may have been unregistered between request and load.
    if (entry == registry_.end()) return;
    if (mode == LoadSceneMode::Single) {
        // Copied first, because UnloadNow erases from loadedOrder_.
        std::vector<Scene*> old;
        for (Scene* s : loadedOrder_)
            if (s != persistent_) old.push_back(s);
        for (Scene* s : old) UnloadNow(s);
    }
    auto owned = std::make_unique<Scene>(entry->second.name, buildIndex);
    Scene* scene = owned.get();
    scenes_.push_back(std::move(owned));
    loadedOrder_.push_back(scene);
    Scene* previousActive = activeScene_;
    // Objects the builder creates go into the new scene.
    activeScene_ = scene;
    {
        // Closing this scope before the callbacks lets the new objects wake while their scene is
        // still the active one, unless an outer scope is open.
        BuildScope scope;
        entry->second.builder(*scene);
    }
    // An additive load gives the active role back; if no scene was active, the new one keeps it.
    if (mode == LoadSceneMode::Additive && previousActive) activeScene_ = previousActive;
    Log::Debug("Scene {} ({}) loaded", scene->name(), buildIndex);
    // Iterates over a copy, so a callback can add or remove callbacks. One removed during the
    // round is still called in it.
    auto callbacks = loadedCallbacks_;
    for (auto& [id, cb] : callbacks) cb(*scene, mode);
    // glibc keeps the pages a freed planet leaves behind, scattered between live
    // blocks. Handing them back once the new scene stands costs a few milliseconds
    // per load; entering the ten planets three times then ends 0.2 MB above the
    // first round instead of 1.2 MB (BM_PlanetLoads).
    if (mode == LoadSceneMode::Single) ReturnFreedPages();
}

int World::AddSceneLoaded(SceneManager::LoadedCallback cb) {
    int id = nextCallbackId_++;
    loadedCallbacks_[id] = std::move(cb);
    return id;
}

void World::RemoveSceneLoaded(int id) {
    loadedCallbacks_.erase(id);
}

}  // namespace siphon
