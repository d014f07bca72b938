#include <cmath>

#include "content/models/ModelParts.h"
#include "content/models/StationModels.h"
#include "content/scenes/TunedAssets.h"
#include "content/stations/StationParts.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Animation.h"
#include "game/core/Layers.h"
#include "game/selling/DropPoint.h"
#include "game/selling/Gears.h"

namespace siphon {
namespace {

constexpr float kPi = 3.14159265f;
// In the station's frame (+z its front).
constexpr Vec3 kHouseSize{2.2f, 2.0f, 1.8f};
constexpr Vec3 kSellZone{0.0f, 0.75f, 1.75f};
constexpr Vec3 kSellZoneSize{2.0f, 1.5f, 1.5f};
constexpr Vec3 kCollectPoint{0.0f, 2.1f, 0.35f};  // the hopper's mouth
constexpr Vec3 kConveyor{2.3f, 0.0f, 0.4f};
constexpr float kBeltLength = 2.2f;

// Scenery the follow camera fades when it blocks the view: on its fade layer,
// with a box it can hit and a material that can go transparent.
GameObject* Scenery(const char* name, Transform& parent, Vec3 at, const MeshBuilder& mesh,
                    Vec3 size, Vec3 centre) {
    GameObject* go = GameObject::Create(name, &parent);
    go->layer = Layers::kDefault;
    go->transform().SetLocalPosition(at);
    go->AddComponent<MeshRenderer>(mesh.Build(name), FadeableMaterial(name));
    go->AddComponent<BoxCollider>(size, centre);
    return go;
}

// The house shudders while it swallows pieces.
Animation* Shudder(GameObject& house) {
    auto* a = house.AddComponent<Animation>();
    a->AddClip({"Work", 0.3f, true, [](GameObject& o, float t) {
                    const float s = 1.0f + 0.03f * std::sin(2.0f * kPi * t / 0.3f);
                    o.transform().SetLocalScale(Vec3(s, 1.0f / s, s));
                }});
    return a;
}

// The conveyor's rollers turn while the station works.
Animation* Rollers(GameObject& belt) {
    auto* a = belt.AddComponent<Animation>();
    a->AddClip({"Roll", 0.5f, true, [](GameObject& o, float t) {
                    o.transform().SetLocalPosition(
                        Vec3(0.0f, 0.01f * std::sin(2.0f * kPi * t / 0.5f), 0.0f));
                }});
    return a;
}

}  // namespace

SellingStation BuildSellingStation(Vec3 at, Vec3 facing, Camera* cam) {
    SellingStation out;
    GameObject* root = GameObject::Create("SellingStation");
    root->transform().SetPositionAndRotation(at, LookRotation(facing, kUp));
    Transform& r = root->transform();

    GameObject* house = Scenery("StationHouse", r, Vec3(0.0f), SellingStationMesh(), kHouseSize,
                                Vec3(0.0f, 0.5f * kHouseSize.y, 0.0f));
    GameObject* collect = GameObject::Create("CollectPoint", &r);
    collect->transform().SetLocalPosition(kCollectPoint);

    GameObject* zone = GameObject::Create("SellZone", &r);
    zone->transform().SetLocalPosition(kSellZone);
    zone->AddComponent<BoxCollider>(kSellZoneSize)->SetIsTrigger(true);
    zone->AddComponent<MeshRenderer>(PickupPadMesh(Vec2(0.9f, 0.6f)).Build("SellPad"),
                                     MakeModelMaterial("SellPad"));
    auto* drop = zone->AddComponent<DropPoint>();
    drop->CollectPoint = collect;
    drop->anim = Shudder(*house);
    out.dropPoint = drop;

    // The conveyor: bills appear at the belt's far end, glide to the pile
    // beside it, and the pad in front of the pile is the pickup zone.
    GameObject* conveyor = GameObject::Create("Gears", &r);
    conveyor->transform().SetLocalPosition(kConveyor);
    GameObject* belt =
        Scenery("Belt", conveyor->transform(), Vec3(-1.0f, 0.0f, -1.2f), ConveyorMesh(kBeltLength),
                Vec3(1.0f, 0.5f, kBeltLength), Vec3(0.0f, 0.25f, 0.5f * kBeltLength));
    drop->anim2 = Rollers(*belt);
    GameObject* spawn = GameObject::Create("SpawnPoint", &conveyor->transform());
    spawn->transform().SetLocalPosition(Vec3(-1.0f, 0.55f, 0.9f));
    GameObject* pad = GameObject::Create("PickupPad", &conveyor->transform());
    pad->transform().SetLocalPosition(Vec3(0.32f, 0.0f, 1.3f));
    pad->AddComponent<MeshRenderer>(PickupPadMesh(Vec2(0.8f, 0.5f)).Build("PickupPad"),
                                    MakeModelMaterial("PickupPad"));
    conveyor->AddComponent<BoxCollider>(Vec3(1.8f, 1.5f, 1.2f), Vec3(0.32f, 0.75f, 1.3f))
        ->SetIsTrigger(true);
    auto* gears = conveyor->AddComponent<Gears>();
    gears->SpawnPoint = spawn;
    gears->cam = cam;
    gears->PerBloackCash = TunedGameTuning().billValue;
    gears->bonusShare = TunedGameTuning().bonusShare;
    drop->conveyor = gears;
    out.gears = gears;
    return out;
}

}  // namespace siphon
