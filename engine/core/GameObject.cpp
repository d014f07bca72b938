/*
 * Creates game objects, keeps their links to parent, children and scene in step, and passes
 * lifetime changes on to the World. An object is listed either among its parent's children or,
 * when it has no parent, among its scene's roots; creation, search and DontDestroyOnLoad all
 * depend on that. The destroy functions do no teardown themselves: they hand the object or
 * component to the World, directly or through a delayed call.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace siphon {

GameObject::GameObject(std::string n, Scene* scene) : name(std::move(n)), scene_(scene) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World& world = World::Get();
    // A child takes its parent's scene even when another scene is active. The persistent scene is
    // the fallback when this gives none.
    Scene* scene = parent ? parent->gameObject()->scene() : world.activeScene();
    if (!scene) scene = world.PersistentScene();
    auto* object = new GameObject(std::move(name), scene);
    if (parent) {
        object->transform_.parent_ = parent;
        parent->children_.push_back(&object->transform_);
    } else {
        scene->rootTransformsMutable().push_back(&object->transform_);
    }
    object->transform_.MarkDirty();
    return object;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_ || destroying_) return;
    // Read before the flag changes, because the World is told the old effective state. Under an
    // inactive parent it is false whatever this object's own flag says.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    transform_.NoteContentChanged();
    World::Get().OnHierarchyActiveChanged(this, was);
}

void GameObject::Attach(std::unique_ptr<Behaviour> component) {
    Behaviour* raw = component.get();
    // The back pointer comes before OnComponentAdded, since the component's own GetComponent()
    // goes through it.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    World::Get().OnComponentAdded(raw);
}

void GameObject::MoveToScene(Scene* scene) {
    // Also ends the recursion: the children of an object already in the scene are not visited, so
    // a subtree has to share one scene. Root lists are left to the caller.
    if (scene_ == scene) return;
    scene_ = scene;
    for (Transform* child : transform_.children()) child->gameObject()->MoveToScene(scene);
}

static GameObject* FindIn(Transform* t, std::string_view name, bool byTag) {
    GameObject* go = t->gameObject();
    // An inactive object hides its whole subtree. As the search starts at the roots, this test on
    // the way down equals activeInHierarchy() without climbing back up for each node.
    if (!go->activeSelf()) return nullptr;
    if ((byTag ? go->tag : go->name) == name) return go;
    for (Transform* child : t->children())
        if (GameObject* found = FindIn(child, name, byTag)) return found;
    return nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
    for (Scene* scene : World::Get().LoadedScenes())
        for (Transform* root : scene->rootTransforms())
            if (GameObject* found = FindIn(root, name, false)) return found;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (Scene* scene : World::Get().LoadedScenes())
        for (Transform* root : scene->rootTransforms())
            if (GameObject* found = FindIn(root, tag, true)) return found;
    return nullptr;
}

void Destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay > 0.0f) {
        // The Ref reads as null if the object goes before the delay ends, so the late call then
        // does nothing.
        Ref<GameObject> ref(object);
        World::Get().Invoke(
            nullptr,
            [ref] {
                if (GameObject* o = ref.Get()) World::Get().Destroy(o);
            },
            delay);
        return;
    }
    World::Get().Destroy(object);
}

void Destroy(Behaviour* component, float delay) {
    if (!component) return;
    if (delay > 0.0f) {
        Ref<Behaviour> ref(component);
        World::Get().Invoke(
            nullptr,
            [ref] {
                if (Behaviour* b = ref.Get()) World::Get().Destroy(b);
            },
            delay);
        return;
    }
    World::Get().Destroy(component);
}

void DestroyImmediate(GameObject* object) {
    World::Get().DestroyImmediate(object);
}
void DestroyImmediate(Behaviour* component) {
    World::Get().DestroyImmediate(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->transform().parent()) {
        Log::Warn("DontDestroyOnLoad only works for root objects; {} is a child", object->name);
        return;
    }
    World& world = World::Get();
    Scene* target = world.PersistentScene();
    Scene* from = object->scene();
    if (from == target) return;
    auto& roots = from->rootTransformsMutable();
    // Only the root is listed by its scene, so one entry moves between the lists, while
    // MoveToScene updates the scene pointer of the whole subtree.
    roots.erase(std::remove(roots.begin(), roots.end(), &object->transform()), roots.end());
    target->rootTransformsMutable().push_back(&object->transform());
    object->MoveToScene(target);
}

}  // namespace siphon
