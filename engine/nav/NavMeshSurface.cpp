#include "engine/nav/NavMeshSurface.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace siphon {
namespace {

bool InMask(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

}  // namespace

void NavMeshSurface::OnEnable() {
    NavWorld::Get().AddMesh(&data_);
}

void NavMeshSurface::OnDisable() {
    NavWorld::Get().RemoveMesh(&data_);
}

bool NavMeshSurface::BuildNavMesh() {
    CollectSources(source_);
    report_ = data_.Rebuild(source_, settings);
    return report_.ok;
}

bool NavMeshSurface::UpdateNavMesh() {
    CollectSources(source_);
    report_ = data_.Update(source_, settings);
    return report_.ok;
}

void NavMeshSurface::CollectSources(NavSourceMesh& out) const {
    out.Clear();
    const Scene* scene = gameObject()->scene();
    std::vector<Collider*> colliders;
    if (GameObject* root = collectRoot.Get()) {
        colliders = root->GetComponentsInChildren<Collider>();
    } else if (scene) {
        for (Transform* top : scene->rootTransforms()) {
            auto part = top->gameObject()->GetComponentsInChildren<Collider>();
            colliders.insert(colliders.end(), part.begin(), part.end());
        }
    }

    std::vector<Vec3> vertices;
    std::vector<int> indices;
    for (const Collider* collider : colliders) {
        const GameObject* owner = collider->gameObject();
        if (!collider->isActiveAndEnabled() || collider->isTrigger()) continue;
        if (owner->scene() != scene || !InMask(layerMask, owner->layer)) continue;
        // An agent does not block its own way, and what physics throws about (ore,
        // the player) would leave stale holes behind; moved-by-code bodies stay.
        if (owner->GetComponent<NavMeshAgent>()) continue;
        if (const Rigidbody* body = collider->attachedRigidbody(); body && !body->isKinematic())
            continue;
        vertices.clear();
        indices.clear();
        collider->AppendWorldTriangles(vertices, indices);
        // Engine shapes are wound outwards; authored meshes may be wound either way.
        if (collider->type() == ColliderType::Mesh)
            out.AppendOriented(vertices, indices);
        else
            out.Append(vertices, indices);
    }
}

}  // namespace siphon
