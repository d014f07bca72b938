#include "content/stations/WorkerStation.h"

#include <string>

#include "content/models/ModelParts.h"
#include "content/models/WorkerModels.h"
#include "content/planets/PlanetData.h"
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
constexpr float kPickupRadius = 0.9f;   // m around the crate's foot
constexpr float kWorkerSpeed = 3.0f;    // m/s
const Color kPanel = Rgb(0x1c2833, 0.94f);
const Color kRow = Rgb(0x2a3b4c);
const Color kBuy = Rgb(0x3cb371);
const Color kGold = Rgb(0xffd34d);

Vec3 TowardsCentre(Vec3 at) {
    Vec3 d(-at.x, 0.0f, -at.z);
    return glm::length(d) > 1e-3f ? glm::normalize(d) : kForward;
}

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
    const float y = -190.0f - 260.0f * static_cast<float>(index);
    Image* row = MakeImage(title, panel, RectSpec::At({0.5f, 1.0f}, {0, y}, {880, 230}), kRow,
                           ImageShape::RoundedRect);
    Transform* r = T(row);
    MakeIcon("Icon", r, RectSpec::At({0.0f, 0.5f}, {30, 0}, {110, 110}), "gem");
    MakeText("Title", r, RectSpec::At({0.0f, 0.5f}, {160, 45}, {300, 70}), title, 50.0f)
        ->alignment = HorizontalAlign::Left;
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
    Text* notice = MakeText("Notice", r, RectSpec::At({1.0f, 0.5f}, {-340, 0}, {420, 150}),
                            "No More Upgrades", 40.0f, kGold);
    out.next = notice;
    out.nextLevel = notice->gameObject();
    out.nextLevel->SetActive(false);
    return out;
}

template <class F>
void OnClick(Button* button, WorkerController* station, F action) {
    Ref<WorkerController> target(station);
    button->onClick.AddListener([target, action] {
        if (target) action(*target);
    });
}

GameObject* BuildPopup(WorkerController& station, GameCanvas& canvas) {
    Image* panel = MakeImage("WorkerPopup", &canvas.gameObject()->transform(),
                             RectSpec::At({0.5f, 0.0f}, {0, 1020}, {940, 720}), kPanel,
                             ImageShape::RoundedRect);
    Transform* p = T(panel);
    MakeText("Title", p, RectSpec::At({0.5f, 1.0f}, {0, -70}, {700, 100}), "Workers", 70.0f, kGold);
    RowRefs w1 = BuildRow(p, 0, "Worker 1");
    RowRefs w2 = BuildRow(p, 1, "Worker 2");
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
    Button* close =
        MakeButton("Close", p, RectSpec::At({1.0f, 1.0f}, {-30, -30}, {110, 110}), Rgb(0x5a6672));
    MakeIcon("Icon", T(close), RectSpec::Fill(24.0f), "close");
    OnClick(close, &station, [](WorkerController& s) { s.Close(); });
    panel->gameObject()->SetActive(false);
    return panel->gameObject();
}

// Home, agent and body of one worker; the home stays hidden until it is hired.
Worker* BuildWorker(int index, Vec3 home, Vec3 facing, GameObject* unload, ChunkManager& level,
                    const PlanetData* planet) {
    const std::string name = "Worker" + std::to_string(index);
    GameObject* homeObject = GameObject::Create(name + "Home");
    homeObject->transform().SetPositionAndRotation(home, LookRotation(facing, kUp));

    GameObject* agentObject = GameObject::Create(name, &homeObject->transform());
    agentObject->tag = "Worker";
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
    body->SetIsKinematic(true);
    auto* worker = agentObject->AddComponent<Worker>();
    worker->type = index == 1 ? Worker::Type::First : Worker::Type::Last;
    worker->UnloadPoint = unload;
    worker->OresSet = level.OresSet;

    GameObject* look = GameObject::Create(name + "Body", &homeObject->transform());
    AddMeshPart(look->transform(), "Model", WorkerMesh(index), MakeModelMaterial(name));
    worker->Body = look;
    worker->Anim = look->AddComponent<Animator>();

    GameObject* stackObject = GameObject::Create("Stack", &look->transform());
    stackObject->transform().SetLocalPosition(Vec3(0.0f, 0.85f, -0.3f));
    auto* pickup =
        stackObject->AddComponent<SphereCollider>(kPickupRadius, Vec3(0.0f, -0.6f, 0.3f));
    pickup->SetIsTrigger(true);
    worker->stacker = stackObject->AddComponent<WorkerStacker>();

    if (planet) {
        auto* recovery = agentObject->AddComponent<FallRecovery>();
        recovery->body = body;
        recovery->follower = look;
        recovery->planetRadius = planet->radius;
    }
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
    const Vec3 side = glm::normalize(glm::cross(kUp, facing));
    for (int k = 0; k < 2; ++k) {
        const Vec3 home = at + side * (k == 0 ? -kHomeSpacing : kHomeSpacing) + facing * 0.8f;
        out.workers[k] = BuildWorker(k + 1, home, facing, unload, level, planet);
    }
    station->Worker1 = out.workers[0];
    station->Worker2 = out.workers[1];
    level.workerController = station;
    out.station = station;

    // The ground, the soil (sleeping chunks included) and the stations shape where workers walk.
    GameObject* nav = GameObject::Create("Navigation");
    auto* surface = nav->AddComponent<NavMeshSurface>();
    surface->layerMask =
        (1u << Layers::kDefault) | (1u << Layers::kGround) | (1u << Layers::kTiles);
    surface->includeInactive = true;
    nav->AddComponent<NavigationBaker>()->surface = surface;
    out.navigation = surface;
    return out;
}

}  // namespace siphon
