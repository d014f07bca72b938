#pragma once
// Templates are values: instantiating one builds a fresh object tree (ore
// pieces, cash bills, bombs, effects). Awake runs after the builder has set
// every field, as for a loaded scene.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace siphon {

class Template {
  public:
    using Builder = std::function<void(GameObject& root)>;
    Template() = default;
    Template(std::string name, Builder builder)
        : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(builder_); }

    /// Builds the tree under `parent` (nullptr: a root of the active scene) at a world pose.
    GameObject* Instantiate(Transform* parent, Vec3 position, Quat rotation) const;
    GameObject* Instantiate(Transform* parent = nullptr) const;

  private:
    std::string name_;
    Builder builder_;
};

inline GameObject* Instantiate(const Template& t, Transform* parent, Vec3 position, Quat rotation) {
    return t.Instantiate(parent, position, rotation);
}
inline GameObject* Instantiate(const Template& t, Transform* parent = nullptr) {
    return t.Instantiate(parent);
}

}  // namespace siphon
