/*
 * Builds a side level's floor and walls twice: as meshes to be seen and as box colliders to stand
 * on or be stopped by. The two differ in size, since the colliders reach under the walls and
 * higher than them. The parts are children of one root, with the floor centred on its origin.
 */
#include "content/scenes/SideLevelGround.h"

#include <cmath>

#include "content/models/ModelParts.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"

namespace siphon {
namespace {

constexpr float kFloorDepth = 1.0f;   // m of slab under the floor's top
constexpr float kWallHeight = 0.8f;   // m: low enough that the camera sees over it
constexpr float kWallThick = 0.6f;    // m
constexpr float kFenceHeight = 3.0f;  // m of unseen wall over it, so nobody climbs out

// Collider only, nothing drawn. The object stays at the parent's origin and the offset goes into
// the collider; size is the full extent, where MeshBuilder::Box takes halves.
GameObject* Solid(Transform& parent, const char* name, Vec3 centre, Vec3 size) {
    GameObject* go = GameObject::Create(name, &parent);
    go->tag = Tags::kGround;
    go->layer = Layers::kGround;
    go->AddComponent<BoxCollider>(size, centre);
    return go;
}

}  // namespace

GameObject* BuildSideLevelGround(const SideLevelGroundSpec& ground) {
    GameObject* root = GameObject::Create("SideLevelGround");
    Transform& r = root->transform();
    const Vec2 h = ground.half;

    MeshBuilder floor;
    // Rounding up and then dividing the width by the count makes whole squares fit exactly: 20 m
    // at tile 3 gives 7 squares of about 2.86 m. tile must be above zero.
    const int nx = std::max(1, static_cast<int>(std::ceil(2.0f * h.x / ground.tile)));
    const int nz = std::max(1, static_cast<int>(std::ceil(2.0f * h.y / ground.tile)));
    const Vec2 step(2.0f * h.x / static_cast<float>(nx), 2.0f * h.y / static_cast<float>(nz));
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < nz; ++k) {
            const Vec3 centre(-h.x + step.x * (static_cast<float>(i) + 0.5f), -0.5f * kFloorDepth,
                              -h.y + step.y * (static_cast<float>(k) + 0.5f));
            floor.Box(centre, Vec3(0.5f * step.x, 0.5f * kFloorDepth, 0.5f * step.y),
                      Hex((i + k) % 2 == 0 ? ground.tileA : ground.tileB));
        }
    AddMeshPart(r, "FloorModel", floor, MakeModelMaterial("SideLevelFloor"));
    Solid(r, "Floor", Vec3(0.0f, -0.5f * kFloorDepth, 0.0f),
          Vec3(2.0f * h.x + 2.0f * kWallThick, kFloorDepth, 2.0f * h.y + 2.0f * kWallThick));

    MeshBuilder walls;
    const float t = kWallThick;
    // Centre and half size of each wall. The two along x are longer by the thickness at each end
    // and so fill the corners.
    const Vec3 sides[4][2] = {{Vec3(0.0f, 0.0f, h.y + 0.5f * t), Vec3(h.x + t, 0.0f, 0.5f * t)},
                              {Vec3(0.0f, 0.0f, -h.y - 0.5f * t), Vec3(h.x + t, 0.0f, 0.5f * t)},
                              {Vec3(h.x + 0.5f * t, 0.0f, 0.0f), Vec3(0.5f * t, 0.0f, h.y)},
                              {Vec3(-h.x - 0.5f * t, 0.0f, 0.0f), Vec3(0.5f * t, 0.0f, h.y)}};
    for (const auto& side : sides) {
        const Vec3 c = side[0] + Vec3(0.0f, 0.5f * kWallHeight, 0.0f);
        const Vec3 half = side[1] + Vec3(0.0f, 0.5f * kWallHeight, 0.0f);
        walls.Box(c, half, Hex(ground.wall));
        const Vec3 fenceCentre = side[0] + Vec3(0.0f, 0.5f * kFenceHeight, 0.0f);
        // Runs from y 0 to 3, so it also backs the visible wall.
        Solid(r, "Wall", fenceCentre, 2.0f * (side[1] + Vec3(0.0f, 0.5f * kFenceHeight, 0.0f)));
    }
    AddMeshPart(r, "WallModel", walls, MakeModelMaterial("SideLevelWall"));
    return root;
}

}  // namespace siphon
