#pragma once
// A node of the scene graph: name, tag, layer, active flag, a transform and
// its components. Scenes own their objects; destroy them with Destroy().
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace siphon {

class Scene;

class GameObject : public Object {
  public:
    /// Creates an object in the active scene, or under `parent` (and in its scene).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    /// Marked as never moving (scenery); authoring aids read it.
    bool isStatic = false;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    /// True from Destroy() until the object is gone at the end of the frame.
    bool destroyed() const { return destroying_ || destroyPending_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    /// This object first, then its children depth first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

    /// First active object with this name in any loaded scene.
    static GameObject* Find(std::string_view name);
    /// First active object with this tag.
    static GameObject* FindWithTag(std::string_view tag);

  private:
    friend class World;
    friend class Transform;
    friend class Scene;
    friend void DontDestroyOnLoad(GameObject* object);
    GameObject(std::string name, Scene* scene);

    void Attach(std::unique_ptr<Behaviour> component);
    void MoveToScene(Scene* scene);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject()->CollectInChildren(out, includeInactive);
    }

    Transform transform_{this};
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool destroying_ = false;      ///< being torn down right now
    bool destroyPending_ = false;  ///< Destroy() was called; it goes at the end of the frame
    std::vector<std::unique_ptr<Behaviour>> components_;
};

template <class T>
T* Behaviour::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Behaviour::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

/// Destroys an object (with its children) or a single component at the end of
/// the frame, or after `delay` seconds of scaled time.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Behaviour* component, float delay = 0.0f);
/// Destroys at once; for the few places that must remove children now.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Behaviour* component);
/// Keeps a root object (and its children) alive across single scene loads.
void DontDestroyOnLoad(GameObject* object);

/// Every active, enabled component of type T in the loaded scenes, in hierarchy order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace siphon

#include "engine/core/World.h"

namespace siphon {
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* scene : World::Get().LoadedScenes()) {
        for (Transform* root : scene->rootTransforms()) {
            auto part = root->gameObject()->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
    }
    return out;
}
}  // namespace siphon
