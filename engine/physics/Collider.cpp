/*
 * Connects a collider's settings with the physics world and turns its shape into three forms: a
 * primitive in world space, triangles and a Bullet shape. Setters check the value, move the change
 * count on and tell the world only while the collider is registered; until then the dirty flag
 * carries the news. WorldPrimitive reads the live transform, and bounds and AppendWorldTriangles
 * build on it, whereas PrimitiveAt combines the sizes cached in dims_ with a pose handed in.
 * Meshes have no primitive, so they depend on overrides for their triangles and their Bullet
 * shape.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace siphon {
namespace {

// Coarse ball of `kRings` latitude bands and `kSegments` longitude slices;
// a capsule is the same ball cut at its equator and pulled apart.
constexpr int kRings = 6;
constexpr int kSegments = 8;

// Stacks rings of vertices from the pole at +up to the one at -up and joins neighbouring rings
// with triangles. A sphere gives 7 rings and 42 vertices (2 poles and 5 rings of 8); a capsule
// with a positive halfHeight gives 8 rings and 50 vertices, because its equator appears twice.
void AppendRoundShape(const Primitive& p, std::vector<Vec3>& vertices, std::vector<int>& indices) {
    int axis = p.kind == Primitive::Kind::Capsule ? p.axis : 1;
    // cross(up, front) == side, which makes the windings below face outwards.
    Vec3 up = p.axes[axis], front = p.axes[(axis + 1) % 3], side = p.axes[(axis + 2) % 3];
    float half = p.kind == Primitive::Kind::Capsule ? p.halfHeight : 0.0f;
    struct Ring {
        float height, radius;
    };
    std::vector<Ring> rings;
    auto addRing = [&](int band, float offset) {
        float theta = glm::pi<float>() * float(band) / float(kRings);
        rings.push_back({std::cos(theta) * p.radius + offset, std::sin(theta) * p.radius});
    };
    for (int band = 0; band <= kRings / 2; ++band) addRing(band, half);
    // A capsule repeats band 3, now shifted by -half, and the strip between the two equators is
    // its cylinder. With half at 0 the two would coincide, so the lower part starts at band 4.
    for (int band = half > 0.0f ? kRings / 2 : kRings / 2 + 1; band <= kRings; ++band)
        addRing(band, -half);

    int base = static_cast<int>(vertices.size());
    std::vector<int> first;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        // Offsets are relative to base, since the lists may already hold other shapes.
        first.push_back(static_cast<int>(vertices.size()) - base);
        bool pole = r == 0 || r + 1 == rings.size();
        for (int s = 0; s < (pole ? 1 : kSegments); ++s) {
            float phi = 2.0f * glm::pi<float>() * float(s) / float(kSegments);
            vertices.push_back(p.center + up * rings[r].height +
                               (side * std::cos(phi) + front * std::sin(phi)) * rings[r].radius);
        }
    }
    // A pole is one vertex shared by all slices, and slice 8 wraps to slice 0, which closes the
    // ring without a second column of vertices at the seam.
    auto at = [&](std::size_t r, int s) {
        bool pole = r == 0 || r + 1 == rings.size();
        return base + first[r] + (pole ? 0 : s % kSegments);
    };
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int s = 0; s < kSegments; ++s) {
            int a = at(r, s), b = at(r, s + 1), c = at(r + 1, s), d = at(r + 1, s + 1);
            // Next to a pole two corners of the quad fall together and one of its triangles has no
            // area: a equals b at the top, c equals d at the bottom.
            if (a != b) indices.insert(indices.end(), {a, b, c});
            if (c != d) indices.insert(indices.end(), {b, d, c});
        }
    }
}

void AppendBox(const Primitive& p, std::vector<Vec3>& vertices, std::vector<int>& indices) {
    int base = static_cast<int>(vertices.size());
    // Bits 0, 1 and 2 of the corner index choose the sign along x, y and z, so corner 5 is (+, -,
    // +). The face table relies on this numbering.
    for (int i = 0; i < 8; ++i) {
        Vec3 s((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        vertices.push_back(p.center + p.axes * (s * p.half));
    }
    // Two triangles per face, wound so that cross(b - a, c - a) points out of the box.
    static const int kFaces[12][3] = {
        {0, 2, 3}, {0, 3, 1},  // -z
        {4, 5, 7}, {4, 7, 6},  // +z
        {0, 4, 6}, {0, 6, 2},  // -x
        {1, 3, 7}, {1, 7, 5},  // +x
        {0, 1, 5}, {0, 5, 4},  // -y
        {2, 6, 7}, {2, 7, 3},  // +y
    };
    for (const auto& f : kFaces)
        indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2]});
}

}  // namespace

Collider::Collider(ColliderType type) : type_(type) {}

Collider::~Collider() {
    LeaveWorld();
}

void Collider::LeaveWorld() {
    if (world_) world_->Forget(this);
}

void Collider::OnEnable() {
    gameObject()->transform().NoteContentChanged();
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Register(this);
}

void Collider::OnDisable() {
    gameObject()->transform().NoteContentChanged();
    if (world_ && registered_) world_->Unregister(this);
}

// The owner can be missing, for example while a mesh collider's constructor sets its mesh.
void Collider::NoteChanged() {
    ++changeCount_;
    if (GameObject* owner = gameObject()) owner->transform().NoteContentChanged();
}

void Collider::SetIsTrigger(bool trigger) {
    // An unchanged flag must not move the change count, or mirrors of the shape would refresh for
    // nothing.
    if (trigger == isTrigger_) return;
    if (trigger && type_ == ColliderType::Mesh) {
        Log::Warn("MeshCollider on {} cannot be a trigger; it stays solid", name());
        return;
    }
    isTrigger_ = trigger;
    NoteChanged();
    if (world_ && registered_) world_->TriggerChanged(this);
}

void Collider::SetCenter(Vec3 center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        Log::Warn("Collider on {}: centre is not finite; kept the old one", name());
        return;
    }
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    shapeDirty_ = true;
    NoteChanged();
    if (world_ && registered_) world_->ShapeChanged(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // body_ is the world's cached answer and counts only once the collider has been placed; while
    // it is disabled or still queued, the body is searched for on each call.
    if (registered_ && !pending_) return body_;
    return PhysicsWorld::Impl::FindBody(this);
}

void Collider::ShapePose(Quat& rotation, Vec3& origin) const {
    const Transform& t = gameObject()->transform();
    rotation = t.rotation();
    // The offset is scaled first and rotated second: a centre of (1, 0, 0) under a scale of 2 ends
    // up 2 m along the object's own x axis.
    origin = t.position() + rotation * (center_ * t.lossyScale());
}

Primitive Collider::PrimitiveAt(const Mat3& axes, Vec3 origin) const {
    switch (type_) {
        case ColliderType::Box:
            return Primitive::Box(origin, axes, dims_.half);
        case ColliderType::Sphere:
            return Primitive::Sphere(origin, dims_.radius);
        case ColliderType::Capsule:
            return Primitive::Capsule(origin, axes, dims_.axis, dims_.radius, dims_.halfHeight);
        case ColliderType::Mesh:
            break;
    }
    // A mesh has no primitive and gets a ball of radius 0.
    return Primitive::Sphere(origin, 0.0f);
}

bool Collider::WorldPrimitive(Primitive& out) const {
    // On false `out` is left untouched, so callers must check the result before reading it.
    if (type_ == ColliderType::Mesh || !gameObject()) return false;
    Quat rotation;
    Vec3 origin;
    ShapePose(rotation, origin);
    Dims d = ScaledDims(gameObject()->transform().lossyScale());
    Mat3 axes = glm::mat3_cast(rotation);
    switch (type_) {
        case ColliderType::Box:
            out = Primitive::Box(origin, axes, d.half);
            return true;
        case ColliderType::Sphere:
            out = Primitive::Sphere(origin, d.radius);
            return true;
        case ColliderType::Capsule:
            out = Primitive::Capsule(origin, axes, d.axis, d.radius, d.halfHeight);
            return true;
        case ColliderType::Mesh:
            break;
    }
    return false;
}

Aabb Collider::bounds() const {
    Primitive p;
    if (WorldPrimitive(p)) return p.Bounds();
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    AppendWorldTriangles(vertices, indices);
    // Without vertices the box shrinks to a point at the object's position, or at the world origin
    // when there is no object.
    if (vertices.empty()) {
        Vec3 at = gameObject() ? gameObject()->transform().position() : Vec3(0.0f);
        return {at, at};
    }
    Aabb box{vertices[0], vertices[0]};
    for (Vec3 v : vertices) {
        box.min = glm::min(box.min, v);
        box.max = glm::max(box.max, v);
    }
    return box;
}

void Collider::AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    Primitive p;
    if (!WorldPrimitive(p)) return;
    if (p.kind == Primitive::Kind::Box) {
        AppendBox(p, vertices, indices);
    } else {
        AppendRoundShape(p, vertices, indices);
    }
}

std::unique_ptr<btCollisionShape> Collider::CreateShape(Vec3 scale) {
    Dims d = ScaledDims(scale);
    std::unique_ptr<btCollisionShape> shape;
    switch (type_) {
        case ColliderType::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(d.half));
            // Bullet keeps its margin inside the box; a thin tile gets a thinner one.
            float smallest = std::min({d.half.x, d.half.y, d.half.z});
            // Half sizes of (0.05, 1, 1) give min(0.04, 0.01) = 0.01; once the smallest reaches
            // 0.2 the cap of 0.04 applies.
            box->setMargin(std::min(0.04f, 0.2f * smallest));
            shape = std::move(box);
            break;
        }
        case ColliderType::Sphere:
            shape = std::make_unique<btSphereShape>(d.radius);
            break;
        case ColliderType::Capsule: {
            // Bullet measures a capsule between the centres of its caps: 1 with a radius of 0.5 is
            // 2 from end to end.
            float between = 2.0f * d.halfHeight;
            if (d.axis == 0) {
                shape = std::make_unique<btCapsuleShapeX>(d.radius, between);
            } else if (d.axis == 2) {
                shape = std::make_unique<btCapsuleShapeZ>(d.radius, between);
            } else {
                shape = std::make_unique<btCapsuleShape>(d.radius, between);
            }
            break;
        }
        case ColliderType::Mesh:
            return nullptr;
    }
    // ColliderOf reads this pointer back to learn which collider a contact belongs to, also for a
    // child of a compound.
    shape->setUserPointer(this);
    return shape;
}

}  // namespace siphon
