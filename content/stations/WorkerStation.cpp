/*
 * Builds the hut with its trigger and WorkerController, the two workers with their homes, and the
 * navigation surface they walk on. BuildWorkerStation runs the whole sequence: the popup is wired
 * to the controller first, then one shared unload point is made and handed to both workers, and
 * last the surface is given to a NavigationBaker. The workers are fully assembled but left
 * inactive under their homes. The level's OresSet has to be in place beforehand, because each
 * worker takes it over while it is built.
 */
#include "content/stations/WorkerStation.h"

#include <string>

#include "content/models/ModelParts.h"
#include "content/models/WorkerModels.h"
#include "content/planets/PlanetData.h"
#include "content/stations/StationParts.h"
#include "content/stations/StationPopup.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuild.h"
#include "game/automation/NavigationBaker.h"
#include "game/automation/Worker.h"
#include "game/automation/WorkerController.h"
#include "game/automation/WorkerStacker.h"
#include "game/core/Layers.h"
#include "game/levels/ChunkManager.h"
#include "game/player/FallRecovery.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

constexpr float kTriggerRadius = 1.3f;  // m: the pad and a step around it
constexpr float kHomeSpacing = 1.4f;    // m between the two homes, beside the hut
// Wide enough to take in ore lying around the worker's feet; see the offset of the pickup sphere
// in BuildWorker.
constexpr float kPickupRadius = 0.9f;   // m around the crate's foot
constexpr float kWorkerSpeed = 3.0f;    // m/s
using namespace popup_colors;

// The widgets of one worker's row. `next` and `nextLevel` belong to the same notice: the first is
// its text, the second the object that is shown or hidden.
struct RowRefs {
    Button* buy;
    Text* cost;
    Text* text;
    Text* curText;
    Text* next;
    GameObject* nextLevel;
};

// One worker's row: its name and current level on the left, the buy button
// with the next level and price on the right, or the next-planet notice.
RowRefs BuildRow(Transform* panel, int index, const char* title) {
    Transform* r = BuildStationRow(panel, index, RowLayout{}, title, "gem");
    RowRefs out{};
    out.curText = MakeText("Current", r, RectSpec::At({0.0f, 0.5f}, {160, -40}, {300, 60}),
                           "NOT HIRED", 40.0f, kGold);
    out.curText->alignment = HorizontalAlign::Left;
    out.buy = MakeButton("Buy", r, RectSpec::At({1.0f, 0.5f}, {-20, 0}, {300, 180}), kBuy);
    out.text = MakeText("Next", T(out.buy), RectSpec::At({0.5f, 1.0f}, {0, -40}, {280, 60}), "HIRE",
                        40.0f);
    MakeIcon("Cash", T(out.buy), RectSpec::At({0.0f, 0.0f}, {40, 50}, {56, 56}), "cash");
    out.cost =
        MakeText("Cost", T(out.buy), RectSpec::At({0.5f, 0.0f}, {25, 50}, {200, 70}), "0", 46.0f);
    // The buy button takes 20 of margin and 300 of width from the right edge, so an offset of 340
    // sets the notice 20 to its left. It stands beside the button and does not cover it.
    Text* notice = MakeText("Notice", r, RectSpec::At({1.0f, 0.5f}, {-340, 0}, {420, 150}),
                            "No More Upgrades", 40.0f, kGold);
    out.next = notice;
    out.nextLevel = notice->gameObject();
    out.nextLevel->SetActive(false);
    return out;
}

GameObject* BuildPopup(WorkerController& station, GameCanvas& canvas) {
    StationPopup popup =
        BuildStationPopup(canvas, "WorkerPopup", RectSpec::At({0.5f, 0.0f}, {0, 1020}, {940, 720}),
                          kPanel, "Workers");
    Transform* p = popup.body;
    RowRefs w1 = BuildRow(p, 0, "Worker 1");
    RowRefs w2 = BuildRow(p, 1, "Worker 2");
    // The controller addresses its widgets by worker number, so row 0 must feed the W1 fields and
    // row 1 the W2 fields, matching the click handlers below.
    station.W1Up = w1.buy;
    station.W2Up = w2.buy;
    station.W1Cost = w1.cost;
    station.W2Cost = w2.cost;
    station.W1Text = w1.text;
    station.W2Text = w2.text;
    station.W1CurText = w1.curText;
    station.W2CurText = w2.curText;
    station.W1Next = w1.next;
    station.W2Next = w2.next;
    station.W1NextLevel = w1.nextLevel;
    station.W2NextLevel = w2.nextLevel;
    OnClick(w1.buy, &station, [](WorkerController& s) { s.UpgradeW1(); });
    OnClick(w2.buy, &station, [](WorkerController& s) { s.UpgradeW2(); });
    OnClick(popup.close, &station, [](WorkerController& s) { s.Close(); });
    return popup.panel->gameObject();
}

// Home, agent and body of one worker; the home stays hidden until it is hired.
Worker* BuildWorker(int index, Vec3 home, Vec3 facing, GameObject* unload, ChunkManager& level,
                    const PlanetData* planet) {
    // The home is the parent of two siblings, the agent and the visible body, and the stack hangs
    // under the body. Since the body is not a child of the agent, it does not follow the agent by
    // parenting; the Worker component gets a pointer to it instead.
    const std::string name = "Worker" + std::to_string(index);
    GameObject* homeObject = GameObject::Create(name + "Home");
    homeObject->transform().SetPositionAndRotation(home, LookRotation(facing, kUp));

    GameObject* agentObject = GameObject::Create(name, &homeObject->transform());
    agentObject->tag = "Worker";
    // This layer is not in the navigation surface's mask, so a worker's own capsule does not
    // become an obstacle in the mesh it walks on.
    agentObject->layer = Layers::kWorker;
    auto* agent = agentObject->AddComponent<NavMeshAgent>();
    agent->speed = kWorkerSpeed;
    agent->radius = 0.3f;
    agent->height = 1.2f;
    agent->stoppingDistance = 0.1f;
    agent->angularSpeed = 360.0f;
    // What the selling station's zone sees, and what the fall-through watch moves.
    agentObject->AddComponent<CapsuleCollider>(0.25f, 1.1f, 1, Vec3(0.0f, 0.55f, 0.0f));
    auto* body = agentObject->AddComponent<Rigidbody>();
    // Kinematic, so that gravity and contacts do not push the worker while the agent steers it.
    body->SetIsKinematic(true);
    auto* worker = agentObject->AddComponent<Worker>();
    // Index 1 gives First and any other index gives Last; the caller passes 1 and 2.
    worker->type = index == 1 ? Worker::Type::First : Worker::Type::Last;
    worker->UnloadPoint = unload;
    // Assigned once; if the level's OresSet is replaced later, the worker does not learn of it
    // from here.
    worker->OresSet = level.OresSet;

    GameObject* look = GameObject::Create(name + "Body", &homeObject->transform());
    AddMeshPart(look->transform(), "Model", WorkerMesh(index), MakeModelMaterial(name));
    worker->Body = look;
    worker->Anim = look->AddComponent<Animator>();

    GameObject* stackObject = GameObject::Create("Stack", &look->transform());
    stackObject->transform().SetLocalPosition(Vec3(0.0f, 0.85f, -0.3f));
    // The offset undoes the stack's own position: 0.85 - 0.6 puts the centre 0.25 m above the
    // body's origin, and -0.3 + 0.3 puts it back on the body's axis. Moving the stack object means
    // adjusting this offset too, or the pickup zone moves with it.
    auto* pickup =
        stackObject->AddComponent<SphereCollider>(kPickupRadius, Vec3(0.0f, -0.6f, 0.3f));
    pickup->SetIsTrigger(true);
    worker->stacker = stackObject->AddComponent<WorkerStacker>();

    // The watch needs the planet's radius, so without planet data the worker goes without one.
    if (planet) {
        auto* recovery = agentObject->AddComponent<FallRecovery>();
        recovery->body = body;
        // The body is a sibling of the agent, so it has to be named here to be brought along when
        // the agent is moved.
        recovery->follower = look;
        recovery->planetRadius = planet->radius;
    }
    // Comes last, once everything is attached. Switching off the home switches off agent, body and
    // pickup sphere together, so a worker not yet hired neither walks nor collects.
    homeObject->SetActive(false);
    return worker;
}

}  // namespace

WorkerStationParts BuildWorkerStation(ChunkManager& level, GameCanvas* canvas,
                                      const PlanetData* planet, Vec3 at, Vec3 unloadAt) {
    WorkerStationParts out;
    const Vec3 facing = TowardsCentre(at);
    GameObject* root = GameObject::Create("WorkerStation");
    root->transform().SetPositionAndRotation(at, LookRotation(facing, kUp));
    AddMeshPart(root->transform(), "Model", WorkerStationMesh(),
                MakeModelMaterial("WorkerStation"));
    root->AddComponent<SphereCollider>(kTriggerRadius, Vec3(0.0f, 0.6f, 0.0f))->SetIsTrigger(true);
    auto* station = root->AddComponent<WorkerController>();
    if (canvas) station->UIPopUp = BuildPopup(*station, *canvas);

    GameObject* unload = GameObject::Create("WorkerUnloadPoint");
    unload->transform().SetPosition(unloadAt);
    // Points sideways from the hut. With facing (0, 0, 1) the cross product is (1, 0, 0), which
    // puts the homes at x = -1.4 and x = 1.4, both at z = 0.8, relative to the hut. The facing
    // must not be zero or vertical, or normalising would divide by zero.
    const Vec3 side = glm::normalize(glm::cross(kUp, facing));
    for (int k = 0; k < 2; ++k) {
        const Vec3 home = at + side * (k == 0 ? -kHomeSpacing : kHomeSpacing) + facing * 0.8f;
        // Workers are numbered from 1 in object names, meshes and types, while the array counts
        // from 0.
        out.workers[k] = BuildWorker(k + 1, home, facing, unload, level, planet);
    }
    station->Worker1 = out.workers[0];
    station->Worker2 = out.workers[1];
    level.workerController = station;
    out.station = station;

    // The ground, the soil (sleeping chunks included) and the stations shape where workers walk.
    GameObject* nav = GameObject::Create("Navigation");
    // No bake is requested here; the surface is only configured and then passed to the baker.
    auto* surface = nav->AddComponent<NavMeshSurface>();
    surface->layerMask =
        (1u << Layers::kDefault) | (1u << Layers::kGround) | (1u << Layers::kTiles);
    // Without this, soil in a sleeping chunk would be missing from the mesh data and paths could
    // lead straight through it.
    surface->includeInactive = true;
    nav->AddComponent<NavigationBaker>()->surface = surface;
    out.navigation = surface;
    return out;
}

}  // namespace siphon
