/*
 * Builds the launch pad with its rocket, the zone that offers the launch, and the base area. The
 * pad and the zone are separate root objects at the same place: the zone carries Rocket, which
 * reaches RocketLaunch on the pad through Director. RocketLaunch in turn holds the rocket model,
 * its flame, its sound and the camera to use. The level state is given the Rocket as its pad.
 */
#include "content/stations/RocketPad.h"

#include "content/models/ModelParts.h"
#include "content/models/RocketModels.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/levels/ChunkManager.h"
#include "game/player/PlayerCamera.h"
#include "game/worlds/Rocket.h"
#include "game/worlds/RocketLaunch.h"
#include "game/worlds/ShipArea.h"

namespace siphon {
namespace {

constexpr float kPadTrigger = 1.6f;  // m: the deck and a step around it
constexpr float kBaseRadius = 5.0f;  // m around the landing site

// Fire and smoke under the nozzle, pointing down.
ParticleSystem* BuildFlame(Transform& rocket) {
    // A child of the rocket, so the nozzle fire moves along with it.
    GameObject* go = GameObject::Create("Flame", &rocket);
    go->transform().SetLocalPosition(Vec3(0.0f, 0.05f, 0.0f));
    // A quarter turn about x carries local +z to (0, -1, 0), straight down.
    go->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0)));
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.duration = 1.0f;
    ps->main.looping = true;
    // Stays unlit until it is started through launch->flame.
    ps->main.playOnAwake = false;
    ps->main.startLifetime = MinMax(0.35f, 0.7f);
    ps->main.startSpeed = MinMax(5.0f, 9.0f);
    ps->main.startSize = MinMax(0.25f, 0.5f);
    ps->main.startColor = Hex(0xffa020);
    // Particles already emitted stay where they are in the world, so a climbing rocket leaves a
    // trail instead of dragging its smoke along.
    ps->main.simulationSpace = SimulationSpace::World;
    // Leaves headroom: 220 a second living at most 0.7 s makes about 154 at once. Raising the rate
    // or lifetime past the cap would thin the flame.
    ps->main.maxParticles = 400;
    ps->emission.rateOverTime = 220.0f;
    ps->shape.shapeType = EmitterShape::Cone;
    ps->shape.angle = 12.0f;
    ps->shape.radius = 0.2f;
    ps->look.sizeAtEnd = 2.2f;
    ps->look.alphaAtEnd = 0.0f;
    return ps;
}

RocketLaunch* BuildLaunch(GameObject& padRoot, PlayerCamera* camera) {
    AddMeshPart(padRoot.transform(), "PadModel", LaunchPadMesh(), MakeModelMaterial("LaunchPad"));
    // An empty holder for mesh, flame and sound, so moving this one object lifts all three and
    // leaves the pad model behind.
    GameObject* rocket = GameObject::Create("RocketModel", &padRoot.transform());
    rocket->transform().SetLocalPosition(Vec3(0.0f, kLaunchPadDeck, 0.0f));
    AddMeshPart(rocket->transform(), "Model", RocketMesh(), MakeModelMaterial("Rocket"));

    auto* launch = padRoot.AddComponent<RocketLaunch>();
    launch->rocket = rocket;
    launch->flame = BuildFlame(rocket->transform());
    auto* sound = rocket->AddComponent<AudioSource>();
    // Without the clip the source is still created and handed over, just with nothing assigned to
    // play.
    if (AudioClips::Has("explosion")) sound->clip = AudioClips::Get("explosion");
    launch->sound = sound;
    launch->follow = camera;
    return launch;
}

// The player's body makes the zone report; the zone itself needs none.
void AddZone(GameObject& object, float radius, Vec3 centre) {
    object.AddComponent<SphereCollider>(radius, centre)->SetIsTrigger(true);
}

}  // namespace

RocketPadParts BuildRocketPad(ChunkManager& level, GameCanvas* canvas, PlayerCamera* camera,
                              Vec3 at, Vec3 base, int planets) {
    RocketPadParts out;
    // The model stands apart from the pad's zone: the zone hides when the
    // rocket leaves, the lift-off must go on.
    GameObject* padRoot = GameObject::Create("LaunchPad");
    padRoot->transform().SetPosition(at);
    out.launch = BuildLaunch(*padRoot, camera);

    GameObject* zone = GameObject::Create("Rocket");
    zone->transform().SetPosition(at);
    // Raising the centre narrows the reach at floor level: a radius of 1.6 at height 0.6 covers
    // about 1.48 on the ground.
    AddZone(*zone, kPadTrigger, Vec3(0.0f, 0.6f, 0.0f));
    out.rocket = zone->AddComponent<Rocket>();
    out.rocket->Director = out.launch;
    out.rocket->level = &level;
    if (canvas)
        BuildPlanetMap(*out.rocket, *canvas, planets);
    else
        Log::Warn("The rocket pad has no canvas for its map; nobody can launch from it");
    // Linked even when there is no canvas, so a set pad does not prove that a map screen exists.
    level.pad = out.rocket;

    GameObject* baseObject = GameObject::Create("ShipArea");
    baseObject->transform().SetPosition(base);
    AddZone(*baseObject, kBaseRadius, Vec3(0.0f, 0.8f, 0.0f));
    out.baseArea = baseObject->AddComponent<ShipArea>();
    return out;
}

}  // namespace siphon
