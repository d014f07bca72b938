/*
 * Holds the ordered list of root transforms by plain pointer, so the list neither owns nor deletes
 * the objects. Transform edits it through rootTransformsMutable when an object becomes a root,
 * stops being one or changes its place.
 */
#pragma once
// A loaded scene: a name, a build index and its root objects.
#include <string>
#include <vector>

namespace siphon {

class GameObject;
class Transform;

class Scene {
  public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    // Objects find their scene by pointer, so a copy would list roots that still answer to the
    // first scene.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<Transform*>& rootTransforms() const { return roots_; }
    std::vector<Transform*>& rootTransformsMutable() { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

  private:
    std::string name_;
    int buildIndex_;
    // The order is the sibling order of the roots.
    std::vector<Transform*> roots_;
};

}  // namespace siphon
