/*
 * Builds a fresh object tree from the stored name and builder. The BuildScope opens before Create
 * and closes on return, so added components stay asleep until the tree is complete; within an
 * outer scope they wait for that one to close.
 */
#include "engine/core/Template.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace siphon {

GameObject* Template::Instantiate(Transform* parent, Vec3 position, Quat rotation) const {
    if (!builder_) {
        Log::Error("Instantiate of an empty template");
        return nullptr;
    }
    World::BuildScope scope;
    GameObject* root = GameObject::Create(name_, parent);
    builder_(*root);
    // Comes after the builder, so it overrides any pose the builder gave the root.
    root->transform().SetPositionAndRotation(position, rotation);
    return root;
}

GameObject* Template::Instantiate(Transform* parent) const {
    if (!builder_) {
        Log::Error("Instantiate of an empty template");
        return nullptr;
    }
    World::BuildScope scope;
    GameObject* root = GameObject::Create(name_, parent);
    builder_(*root);
    return root;
}

}  // namespace siphon
