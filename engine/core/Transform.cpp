/*
 * Stores each object's local pose, works out the world pose when it is read, and edits the parent
 * and child links. Setters change local values and flag the whole subtree as dirty; the next read
 * rebuilds the cached pose through UpdateWorld. A link has two sides, parent_ and an entry in the
 * parent's children_ or in the scene's root list, and both must change together.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace siphon {

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
    // Products of rotations drift from unit length, which the matrix built from them would show as
    // distortion.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::MarkDirty() {
    MarkSubtreeDirty();
    BumpAncestors();
}

// The walk doesn't stop at a child that is already dirty: its version must rise with each change,
// even if nobody read the pose in between.
void Transform::MarkSubtreeDirty() {
    dirty_ = true;
    ++version_;
    ++subtreeVersion_;
    for (Transform* child : children_) child->MarkSubtreeDirty();
}

void Transform::NoteContentChanged() {
    ++subtreeVersion_;
    BumpAncestors();
}

void Transform::BumpAncestors() {
    for (Transform* p = parent_; p; p = p->parent_) ++p->subtreeVersion_;
}

void Transform::UpdateWorld() const {
    if (!dirty_) return;
    // Acts on a point from right to left: scale, turn, move. With scale 2, no turn and position
    // (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0).
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    if (parent_) {
        // Asking the parent updates it first, so a dirty chain is rebuilt from the root down.
        world_ = parent_->localToWorldMatrix() * local;
        // Multiplied separately because the matrix also holds scale, from which the rotation would
        // have to be split.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    worldPosition_ = Vec3(world_[3]);
    dirty_ = false;
}

const Mat4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return world_;
}

Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}

Quat Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

// Multiplies the scales axis by axis and ignores turns between levels, so under a turned, unevenly
// scaled parent it only approximates the matrix.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(Vec3 p) {
    if (parent_) {
        // Needs a parent matrix that can be inverted, so no ancestor may have a scale of 0 on an
        // axis.
        SetLocalPosition(Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1.0f)));
    } else {
        SetLocalPosition(p);
    }
}

void Transform::SetRotation(Quat q) {
    if (parent_) {
        // World rotation is parent * local, so local is inverse(parent) * world.
        SetLocalRotation(glm::inverse(parent_->rotation()) * q);
    } else {
        SetLocalRotation(q);
    }
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    SetRotation(q);
    SetPosition(p);
}

void Transform::SetForward(Vec3 direction) {
    SetRotation(LookRotation(direction, kUp));
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    // A target at this very position gives no direction, so the rotation stays.
    if (glm::length(d) < 1e-6f) return;
    SetRotation(LookRotation(d, worldUp));
}

void Transform::Translate(Vec3 delta, Space space) {
    // A Self delta is turned but not scaled: its length is in world units.
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    Quat r = EulerToQuat(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        SetLocalRotation(localRotation_ * r);
    } else {
        SetRotation(r * rotation());
    }
}

Vec3 Transform::TransformPoint(Vec3 p) const {
    return Vec3(localToWorldMatrix() * Vec4(p, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 p) const {
    return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : gameObject_->scene()->rootTransforms();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : gameObject_->scene()->rootTransformsMutable();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Checked after the removal, so index is the final place: moving A to 2 in [A, B, C] gives [B,
    // C, A]. A negative or too large index means last.
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    list.insert(list.begin() + index, this);
}

// An object counts as a child of itself, which lets SetParent refuse the object as its own parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Without a slash only direct children are compared. Children sharing a name are tried in turn, so
// "a/b" still finds b under a second a when the first has none.
Transform* Transform::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject_->name == head) {
            if (slash == std::string_view::npos) return child;
            if (Transform* found = child->Find(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

// The bump must come before parent_ is cleared, since it climbs from there. Afterwards the object
// is in no list, so the caller has to link it again or delete it.
void Transform::DetachFromParent() {
    BumpAncestors();  // the old parents lose a child
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        parent_ = nullptr;
    } else if (Scene* scene = gameObject_->scene()) {
        auto& list = scene->rootTransformsMutable();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // These values depend on the old parents and must be read before the links change.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = gameObject_->activeInHierarchy();

    DetachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
        gameObject_->MoveToScene(parent->gameObject_->scene());
    } else {
        gameObject_->scene()->rootTransformsMutable().push_back(this);
    }
    if (worldPositionStays) {
        Vec3 parentScale = parent ? parent->lossyScale() : Vec3(1.0f);
        // World scale 2 under a parent scale of -4 gives 2 / 4 * -1 = -0.5. The floor avoids a
        // division by zero, and sign(0) then makes the result 0.
        localScale_ =
            worldScale / glm::max(glm::abs(parentScale), Vec3(1e-9f)) * glm::sign(parentScale);
        localRotation_ =
            parent ? glm::normalize(glm::inverse(parent->rotation()) * worldRot) : worldRot;
        localPosition_ =
            parent ? Vec3(parent->worldToLocalMatrix() * Vec4(worldPos, 1.0f)) : worldPos;
    }
    // The fields above were written directly, so this one call flags the subtree and bumps the new
    // ancestors. It precedes the activation callbacks so that they read the new pose.
    MarkDirty();
    World::Get().OnHierarchyActiveChanged(gameObject_, wasActive);
}

}  // namespace siphon
