/*
 * Assembles the player from three separate root objects and wires them together. PlayerDecoy
 * carries the collider and rigid body, Player carries the controller and the visible Body, and
 * CameraRig carries the camera and its follower. The vacuum is made before the controller, because
 * the controller is given the digger, and the model sets hang under Body so that they move with
 * it. The camera comes last: its follower needs the physics body and the look point, and its
 * starting pose is computed from the finished settings.
 */
#include "content/models/PlayerRig.h"

#include <string>

#include "content/models/BlobShadow.h"
#include "content/models/CharacterModels.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/core/Tags.h"
#include "game/player/CharacterMotion.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/VacuumParticles.h"
#include "game/terrain/Digger.h"

namespace siphon {
namespace {

GameObject* Child(const char* name, Transform& parent, Vec3 at = Vec3(0.0f)) {
    GameObject* go = GameObject::Create(name, &parent);
    go->transform().SetLocalPosition(at);
    return go;
}

ParticleSystem* QuietSystem(GameObject& go) {
    auto* ps = go.AddComponent<ParticleSystem>();
    // Nothing should spray just because the rig exists; the systems made here wait until they are
    // played.
    ps->main.playOnAwake = false;
    return ps;
}

// The stream of specks the nozzle draws in; VacuumParticles steers it.
void AddSuctionLine(GameObject& mouth, const PlayerTuning& t, Digger& digger) {
    ParticleSystem* ps = QuietSystem(mouth);
    // Specks are born without any speed of their own, which leaves their motion to the
    // VacuumParticles added below.
    ps->main.startSpeed = 0.0f;
    ps->main.startSize = MinMax(0.05f, 0.11f);
    ps->main.startColor = Vec4(0.86f, 0.93f, 1.0f, 0.75f);
    ps->main.maxParticles = t.suctionMaxParticles;
    ps->emission.rateOverTime = t.suctionRate;
    ps->shape.shapeType = EmitterShape::Cone;
    ps->shape.angle = 0.0f;
    ps->look.sizeAtEnd = 0.35f;
    ps->look.alphaAtEnd = 0.3f;
    auto* stream = mouth.AddComponent<VacuumParticles>();
    stream->suctionVel = t.suctionVel;
    stream->shapeZ = t.shapeZ;
    stream->shapeRad = t.shapeRad;
    stream->uDEccentricity = t.uDEccentricity;
    stream->sinFrequency = t.sinFrequency;
    stream->sinMultiplier = t.sinMultiplier;
    // The digger keeps the stream's system, so it has to exist before this function is called.
    digger.DefaultLine = ps;
}

// Soil crumbs of one section kind thrown up where the vacuum eats.
ParticleSystem* AddCollectEffect(Transform& parent, int kind, Vec4 color) {
    GameObject* go = Child(("CollectEffect" + std::to_string(kind)).c_str(), parent);
    ParticleSystem* ps = QuietSystem(*go);
    ps->main.startLifetime = MinMax(0.35f, 0.6f);
    ps->main.startSpeed = MinMax(1.0f, 2.2f);
    ps->main.startSize = MinMax(0.1f, 0.2f);  // crumbs big enough to read on a phone
    ps->main.startColor = color;
    ps->main.gravityModifier = 0.35f;
    // In world space, crumbs already thrown stay where they are when the digger moves on.
    ps->main.simulationSpace = SimulationSpace::World;
    // The cap leaves ample room: 35 crumbs a second living at most 0.6 s make about 21 alive at
    // once.
    ps->main.maxParticles = 80;
    ps->emission.rateOverTime = 35.0f;
    ps->shape.shapeType = EmitterShape::Sphere;
    ps->shape.radius = 0.35f;
    ps->look.round = false;
    ps->look.sizeAtEnd = 0.4f;
    return ps;
}

// A one-off burst for a buried object breaking apart.
ParticleSystem* AddStoneBurst(Transform& parent, int index, Vec4 color) {
    GameObject* go = Child(("StoneCollect" + std::to_string(index)).c_str(), parent);
    ParticleSystem* ps = QuietSystem(*go);
    ps->main.duration = 0.6f;
    // Without looping, one play gives one burst.
    ps->main.looping = false;
    ps->main.startLifetime = MinMax(0.5f, 0.9f);
    ps->main.startSpeed = MinMax(2.0f, 4.0f);
    ps->main.startSize = MinMax(0.08f, 0.18f);
    ps->main.startColor = color;
    ps->main.gravityModifier = 0.8f;
    ps->main.simulationSpace = SimulationSpace::World;
    // Stones can live 0.9 s, longer than the 0.6 s run, so a second burst may start while the
    // first is still flying. Two bursts of 28 make 56, which fits under this cap.
    ps->main.maxParticles = 60;
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {ParticleBurst{0.0f, 28}};
    ps->shape.shapeType = EmitterShape::Sphere;
    ps->shape.radius = 0.3f;
    ps->look.round = false;
    ps->look.sizeAtEnd = 0.2f;
    return ps;
}

Digger* AddVacuum(Transform& body, const PlayerTuning& t, const PlayerRigPlacement& place) {
    // The digging ball sits in front of the nozzle, down at the soil. A kinematic
    // body lets it see the static soil markers.
    GameObject* go = Child("Digger", body, t.diggerCenter);
    auto* ball = go->AddComponent<SphereCollider>(t.diggerRadius);
    // As a trigger the ball reports what it touches without pushing against it.
    ball->SetIsTrigger(true);
    auto* carrier = go->AddComponent<Rigidbody>();
    carrier->SetIsKinematic(true);
    carrier->SetUseGravity(false);
    auto* digger = go->AddComponent<Digger>();

    auto* sound = go->AddComponent<AudioSource>();
    sound->clip = AudioClips::Get("suction");
    sound->loop = true;
    sound->volume = 0.6f;
    digger->audioSource = sound;

    GameObject* mouth = Child("Mouth", body, CharacterLayout::kMouth);
    // Turns the mouth's forward axis along kMouthAxis, ahead and about 33 degrees down, so that
    // the cone of the stream points the way the nozzle faces.
    mouth->transform().SetLocalRotation(LookRotation(CharacterLayout::kMouthAxis, kUp));
    AddSuctionLine(*mouth, t, *digger);

    // The index is the soil section: effect k takes colour k. The effects are children of the
    // digging ball, so crumbs start where the soil is eaten. The bound must match the size of
    // sectionColors.
    for (int kind = 0; kind < 3; ++kind)
        digger->CollectEffect[kind] =
            AddCollectEffect(go->transform(), kind, place.sectionColors[kind]);
    const Vec4 bursts[] = {Vec4(0.62f, 0.6f, 0.58f, 1.0f), Vec4(1.0f, 0.82f, 0.25f, 1.0f),
                           Vec4(0.55f, 0.85f, 1.0f, 1.0f)};
    // The order of these pushes is the index into StoneCollect, so a new colour belongs at the
    // end.
    for (int i = 0; i < 3; ++i)
        digger->StoneCollect.push_back(AddStoneBurst(go->transform(), i, bursts[i]));
    return digger;
}

// Makes every model of one kind up front under a named holder. Entry i of the result is the model
// built for index i, so the list can be indexed by the same number as the builder; a count of 0
// gives an empty list.
template <class Build>
std::vector<Ref<GameObject>> ModelSet(Transform& body, const char* name, int count, Build build) {
    GameObject* holder = Child(name, body);
    std::vector<Ref<GameObject>> sets;
    for (int i = 0; i < count; ++i) {
        GameObject* model = build(i, holder->transform());
        model->SetActive(false);  // the controller shows the chosen one on its first frame
        sets.emplace_back(model);
    }
    return sets;
}

}  // namespace

PlayerRig BuildPlayerRig(const PlayerTuning& t, const PlayerRigPlacement& place) {
    // Held until the function returns, so it spans the creation and the wiring of all the objects
    // below.
    World::BuildScope scope;
    PlayerRig rig;

    // The physics body: a capsule standing on its feet, never tipping over.
    GameObject* decoy = GameObject::Create("PlayerDecoy");
    decoy->tag = Tags::kPlayer;
    decoy->layer = place.playerLayer;
    decoy->transform().SetPosition(place.spawn);
    // The centre is raised by half the height so that the capsule's lower end lies at the object's
    // origin: a height of 2 puts the centre at 1 and the capsule spans 0 to 2.
    decoy->AddComponent<CapsuleCollider>(t.bodyRadius, t.bodyHeight, 1,
                                         Vec3(0.0f, 0.5f * t.bodyHeight, 0.0f));
    rig.body = decoy->AddComponent<Rigidbody>();
    rig.body->SetMass(t.mass);
    rig.body->SetDrag(t.drag);
    rig.body->SetFreezeRotation(true);

    GameObject* root = GameObject::Create("Player");
    // Player is not a child of PlayerDecoy. Both start at the same spawn point, and the controller
    // gets a reference to each.
    root->transform().SetPosition(place.spawn);
    GameObject* body = Child("Body", root->transform());
    // The shadow hangs on the root rather than on Body, so moving Body alone does not lift it off
    // the ground.
    AddBlobShadow(root->transform(), 0.6f, 0.55f, 0.15f);
    auto* animator = body->AddComponent<Animator>();
    rig.digger = AddVacuum(body->transform(), t, place);

    PlayerCtrl* ctrl = root->AddComponent<PlayerCtrl>();
    rig.player = ctrl;
    // May be null, as the placement's joystick is optional.
    ctrl->joystick = place.joystick;
    ctrl->digger = rig.digger;
    ctrl->PlayerDecoy = decoy;
    ctrl->Body = body;
    ctrl->animator = animator;
    ctrl->MoveSpeed = t.moveSpeed;
    ctrl->rb = rig.body;
    // The three sets share Body's frame, which is what lets any skin, vacuum and vehicle be
    // combined.
    ctrl->SkinSets = ModelSet(body->transform(), "Skins", SkinCount(), BuildSkin);
    ctrl->GunSets = ModelSet(body->transform(), "Vacuums", VacuumCount(), BuildVacuum);
    ctrl->VehicleSets = ModelSet(body->transform(), "Vehicles", VehicleCount(), BuildVehicle);
    ctrl->Pet1Point = Child("Pet1Point", body->transform(), t.pet1Point);
    ctrl->Pet2Point = Child("Pet2Point", body->transform(), t.pet2Point);

    auto* motion = body->AddComponent<CharacterMotion>();
    // The motion and the controller are given the same animator, so both act on one set of states.
    motion->animator = animator;
    motion->player = ctrl;
    motion->restHeight = CharacterLayout::kDeck;

    // The camera looks at a point ahead of the player, so the soil in front shows.
    GameObject* look = Child("LookPoint", root->transform(), Vec3(0.0f, 0.5f, t.lookAhead));

    GameObject* rigObject = GameObject::Create("CameraRig");
    rigObject->tag = "MainCamera";
    rig.camera = rigObject->AddComponent<Camera>();
    rig.camera->fieldOfView = t.fieldOfView;
    rig.camera->clearFlags = CameraClear::Sky;
    GameObject* camDecoy = GameObject::Create("CameraDecoy");
    PlayerCamera* follow = rigObject->AddComponent<PlayerCamera>();
    rig.follow = follow;
    // The camera follows the physics body but aims at the look point, which hangs on the visible
    // player's root.
    follow->target = decoy;
    follow->lookTarget = look;
    follow->decoy = camDecoy;
    follow->cam = rigObject;
    follow->myCamera = rig.camera;
    follow->smooth = t.cameraSmooth;
    follow->offSet = t.cameraOffset;
    follow->restBox = t.restBox;
    follow->rimRadius = place.rimRadius;
    follow->rimMargin = t.rimMargin;
    follow->layer = place.fadeLayers;
    // The spot rises the same height over every planet, whatever its radius.
    const float radius = glm::length(place.spawn);
    // `dis` is a factor on the distance from the planet's centre, which is the world origin. With
    // a rise of 6, a radius of 30 gives 1.2 and a radius of 60 gives 1.1, and both lift the spot
    // by 6. A spawn within 1 m of the centre gets the plain factor 1, which also avoids dividing
    // by zero.
    follow->dis = radius > 1.0f ? 1.0f + t.cameraRise / radius : 1.0f;
    follow->Spherical = true;
    ctrl->cam = follow;

    // Start where the camera would settle, so the first frame is already framed.
    rigObject->transform().SetPosition(follow->Goal());
    // The look point's forward serves as the up direction, so the ground ahead of the player lies
    // towards the top of the screen. This has to follow the line that sets the position, since the
    // aim depends on where the camera stands.
    rigObject->transform().LookAt(follow->AimPoint(), look->transform().forward());
    // The camera's decoy copies the finished pose, so the two start out in agreement; copying
    // earlier would give it the unplaced one.
    camDecoy->transform().SetPositionAndRotation(rigObject->transform().position(),
                                                 rigObject->transform().rotation());
    // The rig holds plain pointers to components living in the scene and owns none of them.
    return rig;
}

}  // namespace siphon
