/*
 * Keeps the list of meshes agents can walk on and answers queries across it. A mesh and its world
 * point at each other, and AddMesh, RemoveMesh and the destructor keep both sides in step.
 * FindNearest yields a location that names its mesh, and CalculatePath then searches on that mesh
 * alone.
 */
#include "engine/nav/NavWorld.h"

#include <algorithm>
#include <memory>

#include "engine/core/Application.h"
#include "engine/nav/NavMeshData.h"

namespace siphon {

// Meshes are not owned and may outlive the world, so their back pointers are cleared.
NavWorld::~NavWorld() {
    for (NavMeshData* mesh : meshes_) mesh->world_ = nullptr;
}

NavWorld& NavWorld::Get() {
    Application* app = Application::Instance();
    if (!app) {
        // Navigation cannot run without an application; answer "no mesh" rather than crash.
        static NavWorld fallback;
        return fallback;
    }
    if (NavWorld* world = app->GetService<NavWorld>()) return *world;
    return *app->AddService(std::make_unique<NavWorld>());
}

// A mesh belongs to one world at a time: it leaves its old one first, and adding it twice changes
// nothing.
void NavWorld::AddMesh(NavMeshData* mesh) {
    if (!mesh || mesh->world_ == this) return;
    if (mesh->world_) mesh->world_->RemoveMesh(mesh);
    mesh->world_ = this;
    meshes_.push_back(mesh);
    MeshChanged();
}

void NavWorld::RemoveMesh(NavMeshData* mesh) {
    auto it = std::find(meshes_.begin(), meshes_.end(), mesh);
    if (it == meshes_.end()) return;
    meshes_.erase(it);
    mesh->world_ = nullptr;
    MeshChanged();
}

int NavWorld::polygonCount() const {
    int total = 0;
    for (const NavMeshData* mesh : meshes_) total += mesh->polygonCount();
    return total;
}

NavLocation NavWorld::FindNearest(Vec3 position, Vec3 halfExtents) const {
    NavLocation best;
    float bestDistance = 0.0f;
    for (NavMeshData* mesh : meshes_) {
        NavLocation found;
        if (!mesh->FindNearest(position, halfExtents, found.ref, found.point)) continue;
        float d = glm::distance(found.point, position);
        // The first hit is taken whatever its distance; later ones must be strictly nearer, so a
        // tie keeps the earlier mesh.
        if (!best || d < bestDistance) {
            found.mesh = mesh;
            best = found;
            bestDistance = d;
        }
    }
    return best;
}

void NavWorld::CalculatePath(const NavLocation& start, Vec3 target, Vec3 halfExtents,
                             NavMeshPath& path) const {
    path.ClearCorners();
    // The location may be older than the mesh list, so its pointer is looked up there before it is
    // followed.
    if (!start || std::find(meshes_.begin(), meshes_.end(), start.mesh) == meshes_.end()) return;
    std::vector<dtPolyRef> polys;
    Vec3 end;
    path.status = start.mesh->FindPath(start.ref, start.point, target, halfExtents, polys, end);
    if (path.status == NavMeshPathStatus::Invalid) return;
    start.mesh->StraightPath(start.point, end, polys.data(), static_cast<int>(polys.size()),
                             path.corners);
}

}  // namespace siphon
