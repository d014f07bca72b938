/*
 * Turns planet spots into the things buried there: dig objects, cash objects and fossils. The
 * first two share a root made by Buried, a solid ball collider and three parts, which the game
 * component receives in its Parts list. A fossil is built differently, with a trigger box on a
 * kinematic body and a single bone mesh.
 */
#include <algorithm>
#include <string>

#include "content/models/BuriedModels.h"
#include "content/models/ModelParts.h"
#include "content/planets/PlanetGenerator.h"
#include "content/stations/StationParts.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Layers.h"
#include "game/terrain/CashObject.h"
#include "game/terrain/DigObjects.h"
#include "game/terrain/Fossil.h"

namespace siphon {
namespace {

constexpr int kParts = 3;  // the level state counts three pieces per dig object

// The object sits at the spot's own buried position, not at the soil's top. The tag tells the two
// kinds that use this helper apart, since both go on the same layer.
GameObject* Buried(const PlanetSpot& spot, const char* tag) {
    GameObject* go = GameObject::Create(spot.name);
    go->tag = tag;
    go->layer = Layers::kDefault;
    go->transform().SetPosition(spot.position);
    return go;
}

}  // namespace

DigObjects* BuildDigObject(const PlanetSpot& spot) {
    GameObject* root = Buried(spot, "DigObject");
    root->AddComponent<SphereCollider>(0.6f, Vec3(0.0f, 0.45f, 0.0f));
    auto* object = root->AddComponent<DigObjects>();
    auto material = MakeModelMaterial("DigObject");
    // Each part is an empty parent holding one mesh per crack stage, with stage 0 alone switched
    // on. Parts receives the parents in part order, so a stage can change without touching the
    // list.
    for (int part = 0; part < kParts; ++part) {
        GameObject* p = GameObject::Create("Part" + std::to_string(part), &root->transform());
        for (int stage = 0; stage < DigObjects::kStages; ++stage) {
            GameObject* look = AddMeshPart(p->transform(), "Crack" + std::to_string(stage),
                                           DigObjectPartMesh(part, stage), material);
            look->SetActive(stage == 0);
        }
        object->Parts.emplace_back(p);
    }
    return object;
}

CashObject* BuildCashObject(const PlanetSpot& spot, bool treasure) {
    GameObject* root = Buried(spot, "CashObject");
    root->AddComponent<SphereCollider>(0.6f, Vec3(0.0f, 0.5f, 0.0f));
    auto* object = root->AddComponent<CashObject>();
    object->isTreasureStone = treasure;
    object->CollectEffect = treasure ? 1 : 0;
    auto material = MakeModelMaterial(treasure ? "TreasureStone" : "CashObject");
    // These parts are plain meshes with no crack stages, so the mesh objects themselves go into
    // Parts.
    for (int part = 0; part < kParts; ++part)
        object->Parts.emplace_back(AddMeshPart(root->transform(), "Part" + std::to_string(part),
                                               CashObjectPartMesh(part, treasure), material));
    return object;
}

Fossil* BuildFossil(const PlanetSpot& spot, int fossilIndex, int fossilPart) {
    GameObject* root = GameObject::Create(spot.name);
    root->transform().SetPosition(spot.position);
    // Tall enough to meet the soil markers over it until they are dug away.
    const float height = std::max(0.0f, spot.surfaceY - spot.position.y) + 0.5f;
    // Centring the box at half its height puts its bottom on the fossil. With the fossil at y 0.5
    // and the surface at 2.0, the height is 1.5 + 0.5 = 2.0, so the box ends 0.5 above the soil; a
    // fossil at or above the surface still gets 0.5.
    root->AddComponent<BoxCollider>(Vec3(0.8f, height, 0.8f), Vec3(0.0f, 0.5f * height, 0.0f))
        ->SetIsTrigger(true);
    // A kinematic body lets the trigger see the static markers.
    auto* body = root->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* fossil = root->AddComponent<Fossil>();
    fossil->fossilIndex = fossilIndex;
    fossil->fossilPart = fossilPart;
    fossil->Object =
        AddMeshPart(root->transform(), "Bone", FossilMesh(fossilPart), MakeModelMaterial("Fossil"));
    return fossil;
}

}  // namespace siphon
