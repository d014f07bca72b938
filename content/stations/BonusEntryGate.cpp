/*
 * Builds the side-level gate as one object that holds the arch mesh, a trigger ball and a
 * BonusEntry component. BuildBonusEntry makes that object first and links entry and level to each
 * other; then, given a canvas, BuildPopup makes the offer and a sign is added. The popup's buttons
 * call back into the entry, so the component has to exist before the popup does. The popup starts
 * hidden and reaches the entry through UIPopUp.
 */
#include "content/stations/BonusEntryGate.h"

#include "content/models/ModelParts.h"
#include "content/stations/PadParts.h"
#include "content/stations/SideLevelPreviewCards.h"
#include "content/stations/StationSign.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/levels/ChunkManager.h"
#include "game/sidelevels/BonusEntry.h"
#include "game/sidelevels/SideLevelPreview.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

constexpr float kGateTrigger = 1.3f;  // m: the arch and a step around it
const Color kPanel = Rgb(0x1c2833, 0.96f);
const Color kGold = Rgb(0xffd34d);
const Color kVideo = Rgb(0xe8a33a);
const Color kDim = Rgb(0x5a6672);

// Heights run up from the floor at y 0. The pillars centre on 1.1 and reach 1.1 either way, so
// they span 0 to 2.2; the crossbar at 2.3 reaches 0.18 down to 2.12 and so sinks 0.08 into them,
// leaving no gap at the joint.
MeshBuilder ArchMesh() {
    MeshBuilder m;
    const Vec4 stone = Hex(0x6a47a8), trim = Hex(0xf2c230), glow = Hex(0xb58cff);
    m.Tube(Vec3(0.0f), kUp, 0.08f, 1.4f, 1.3f, 14, Hex(0x2b2140))
        .Tube(Vec3(0.0f, 0.08f, 0.0f), kUp, 0.02f, 1.0f, 1.0f, 14, glow)
        .Box(Vec3(-1.1f, 1.1f, 0.0f), Vec3(0.2f, 1.1f, 0.25f), stone)
        .Box(Vec3(1.1f, 1.1f, 0.0f), Vec3(0.2f, 1.1f, 0.25f), stone)
        .Box(Vec3(0.0f, 2.3f, 0.0f), Vec3(1.4f, 0.18f, 0.3f), trim)
        .Ball(Vec3(0.0f, 2.65f, 0.0f), 0.25f, 4, 8, Hex(0x5fd068));
    return m;
}

void BuildPopup(BonusEntry& entry, GameCanvas& canvas) {
    Image* panel = MakeImage("BonusEntryPopup", &canvas.gameObject()->transform(),
                             RectSpec::At({0.5f, 1.0f}, {0, -240}, {900, 1000}), kPanel,
                             ImageShape::RoundedRect);
    Transform* p = &panel->gameObject()->transform();
    entry.title =
        MakeText("Title", p, RectSpec::At({0.5f, 1.0f}, {0, -80}, {800, 110}), "", 76.0f, kGold);
    GameObject* screen = MakeRect("Screen", p, RectSpec::At({0.5f, 1.0f}, {0, -220}, {600, 330}));
    entry.videoPlayer = BuildSideLevelPreview(screen->transform());
    MakeText("Text", p, RectSpec::At({0.5f, 1.0f}, {0, -570}, {800, 70}),
             "Watch a video to play it now", 44.0f);
    Button* watch =
        MakeButton("Accept", p, RectSpec::At({0.5f, 0.0f}, {0, 190}, {620, 150}), kVideo);
    MakeIcon("Icon", &watch->gameObject()->transform(),
             RectSpec::At({0.0f, 0.5f}, {70, 0}, {70, 70}), "video");
    MakeText("Label", &watch->gameObject()->transform(),
             RectSpec::At({0.5f, 0.5f}, {40, 0}, {460, 110}), "Play it", 56.0f);
    OnClick(watch, &entry, [](BonusEntry& e) { e.BonusLevel(); });
    Button* close = MakeButton("Close", p, RectSpec::At({0.5f, 0.0f}, {0, 50}, {620, 120}), kDim,
                               "Not now", 48.0f);
    OnClick(close, &entry, [](BonusEntry& e) { e.Close(); });
    panel->gameObject()->SetActive(false);
    entry.UIPopUp = panel->gameObject();
}

}  // namespace

BonusEntry* BuildBonusEntry(ChunkManager& level, GameCanvas* canvas, Vec3 at) {
    GameObject* gate = GameObject::Create("BonusEntry");
    gate->transform().SetPosition(at);
    // The ball's centre is 0.6 up, so at floor level it reaches sqrt(1.3² - 0.6²), about 1.15 m, a
    // little less than the full radius.
    gate->AddComponent<SphereCollider>(kGateTrigger, Vec3(0.0f, 0.6f, 0.0f))->SetIsTrigger(true);
    AddMeshPart(gate->transform(), "Arch", ArchMesh(), MakeModelMaterial("BonusEntry"));
    auto* entry = gate->AddComponent<BonusEntry>();
    entry->level = &level;
    // The level holds the gate object, not the component. This is set ahead of the canvas check so
    // that the link exists with or without a popup.
    level.bonusEntry = gate;
    if (!canvas) {
        Log::Warn("The bonus entry has no canvas for its offer; nobody can take it");
        return entry;
    }
    BuildPopup(*entry, *canvas);
    AddStationSign(*gate, *canvas, "BONUS");
    return entry;
}

}  // namespace siphon
