#pragma once
// Position, rotation and scale of a game object, and its place in the
// hierarchy. Children keep their order: stacks take their last child.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace siphon {

class GameObject;

enum class Space { World, Self };

class Transform {
  public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return gameObject_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    Vec3 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetEulerAngles(Vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
    void SetPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 right() const { return rotation() * kRight; }
    /// Turns the object so that its forward points along the given world direction.
    void SetForward(Vec3 direction);
    void LookAt(Vec3 target, Vec3 worldUp = kUp);
    void Translate(Vec3 delta, Space space = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 InverseTransformPoint(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }

    Transform* parent() const { return parent_; }
    Transform* root();
    /// Moves this object under `parent` (nullptr: to the scene's roots). With
    /// worldPositionStays the world pose is kept, otherwise the local pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform* other) const;
    /// Direct or nested child by name; "a/b" walks a path.
    Transform* Find(std::string_view path) const;

    /// Bumps whenever the world pose of this transform changes (also through a
    /// parent). Services that mirror poses (physics, rendering) compare it.
    std::uint64_t version() const { return version_; }
    /// Bumps whenever the world pose of this transform or of any transform below
    /// it changes, and when a child joins or leaves. One look tells a service
    /// whether anything under a parent moved (a chunk's thousand tiles).
    std::uint64_t subtreeVersion() const { return subtreeVersion_; }
    /// Something on this object that is not its pose changed (a collider's shape,
    /// whether it is shown): bumps the subtree versions up to the root without moving anything.
    void NoteContentChanged();

  private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    void MarkSubtreeDirty();
    void BumpAncestors();
    void UpdateWorld() const;
    void DetachFromParent();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = Identity();
    Vec3 localScale_{1.0f};

    mutable bool dirty_ = true;
    mutable Mat4 world_{1.0f};
    mutable Vec3 worldPosition_{0.0f};
    mutable Quat worldRotation_ = Identity();
    std::uint64_t version_ = 1;
    std::uint64_t subtreeVersion_ = 1;
};

}  // namespace siphon
