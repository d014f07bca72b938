// A dungeon: a walled hall of dark stone lit in its own colour, with objects
// to dig open (coins inside), loose coins, a vault the camera shows when the
// first object breaks, and the exit portal at the far end. Three halls,
// taken in turn.
#include "content/scenes/DungeonScene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/models/ModelParts.h"
#include "content/models/PlayerRig.h"
#include "content/scenes/DropDungeonHud.h"
#include "content/scenes/DungeonSceneParts.h"
#include "content/scenes/TunedAssets.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Ease.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Layers.h"
#include "game/levels/ChunkManager.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerCtrl.h"
#include "game/sidelevels/DungeonManager.h"
#include "game/sidelevels/DungeonObject.h"
#include "game/sidelevels/DungeonPortal.h"
#include "game/sidelevels/DungeonTrigger.h"
#include "game/sidelevels/SideLevelExit.h"
#include "game/ui/AudioManager.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

// The hall: x -8..8, z -8..16, floor top at y 0.
constexpr float kHalfWidth = 8.0f;
constexpr float kBack = -8.0f, kFront = 16.0f;
constexpr float kWallHeight = 2.5f;
// Just above the floor top, 3 in from the back wall and facing the length of the hall to the exit,
// which is 2 short of the front wall.
const Vec3 kPlayerStart{0.0f, 0.05f, -5.0f};
const Vec3 kExitAt{0.0f, 0.0f, 14.0f};

// One treasure to dig open; its fields go straight to BuildDungeonObject.
struct Placed {
    DungeonLook look;
    Vec3 at;
    int stages;
    int coins;
};

// Everything that differs between halls. Room size, start and exit are shared constants, so
// positions here must stay within x -8..8 and z -8..16 and clear of both spots.
struct Hall {
    const char* name;
    // Packed RGB; the accent colours the torches as well as the HUD's title and lit switches.
    unsigned floor, wall, accent;
    Vec4 skyTop, skyBottom;
    std::vector<Placed> objects;
    std::vector<Vec3> looseCoins;
    Vec3 vault;  ///< where the reveal looks
};

// Numbers count from 1 and are clamped, not wrapped: 0 gives the Crypt and 5 gives the Royal
// vault. Taking the halls in turn is therefore up to the caller. The table is static, so the
// returned reference stays valid.
const Hall& HallOf(int number) {
    static const Hall halls[3] = {
        {"Crypt",
         0x2c3a3f,
         0x1f2a2e,
         0x64ffda,
         {0.02f, 0.08f, 0.09f, 1.0f},
         {0.08f, 0.22f, 0.22f, 1.0f},
         {{DungeonLook::Urn, {-3.0f, 0, 1.0f}, 2, 3},
          {DungeonLook::Urn, {0.0f, 0, 3.0f}, 2, 3},
          {DungeonLook::Urn, {3.0f, 0, 1.0f}, 2, 3}},
         {{-5.0f, 0.3f, -2.0f}, {5.0f, 0.3f, -2.0f}, {0.0f, 0.3f, 7.0f}},
         {-5.5f, 0.0f, 10.0f}},
        {"Old mine",
         0x3d3226,
         0x2b231a,
         0xffb347,
         {0.07f, 0.04f, 0.01f, 1.0f},
         {0.28f, 0.16f, 0.06f, 1.0f},
         {{DungeonLook::Boulder, {-3.5f, 0, 0.5f}, 3, 3},
          {DungeonLook::Boulder, {3.5f, 0, 0.5f}, 3, 3},
          {DungeonLook::Boulder, {-2.0f, 0, 6.0f}, 3, 2},
          {DungeonLook::Boulder, {2.0f, 0, 6.0f}, 3, 2}},
         {{0.0f, 0.3f, -1.0f}, {-6.0f, 0.3f, 4.0f}, {6.0f, 0.3f, 4.0f}},
         {5.5f, 0.0f, 10.5f}},
        {"Royal vault",
         0x3a2230,
         0x281621,
         0xff5c8a,
         {0.08f, 0.01f, 0.05f, 1.0f},
         {0.3f, 0.06f, 0.16f, 1.0f},
         {{DungeonLook::Chest, {-4.0f, 0, 0.0f}, 3, 3},
          {DungeonLook::Chest, {4.0f, 0, 0.0f}, 3, 3},
          {DungeonLook::Chest, {0.0f, 0, 3.0f}, 3, 4},
          {DungeonLook::Chest, {-4.0f, 0, 7.0f}, 3, 3},
          {DungeonLook::Chest, {4.0f, 0, 7.0f}, 3, 3}},
         {{-2.0f, 0.3f, -3.0f}, {2.0f, 0.3f, -3.0f}},
         {0.0f, 0.0f, 10.0f}},
    };
    return halls[std::clamp(number, 1, 3) - 1];
}

// A solid box whose collider and mesh must match. BoxCollider takes the full size while
// MeshBuilder::Box takes half extents, hence the 0.5 on the mesh only.
void Slab(Transform& parent, const char* name, Vec3 centre, Vec3 size, unsigned color,
          const std::shared_ptr<Material>& material) {
    GameObject* go = GameObject::Create(name, &parent);
    go->transform().SetPosition(centre);
    go->AddComponent<BoxCollider>(size);
    MeshBuilder m;
    m.Box(Vec3(0.0f), 0.5f * size, Hex(color));
    AddMeshPart(go->transform(), "Look", m, material);
}

void BuildHall(const Hall& hall, const std::shared_ptr<Material>& material) {
    GameObject* room = GameObject::Create("Hall");
    Transform& r = room->transform();
    // These come to w = 16, d = 24 and mid = 4; the hall is not centred on z 0, so anything
    // spanning its length has to be placed at mid.
    const float w = 2.0f * kHalfWidth, d = kFront - kBack, mid = 0.5f * (kBack + kFront);
    // Centred half its thickness down, which puts the walking surface at exactly y 0.
    Slab(r, "Floor", {0, -0.3f, mid}, {w, 0.6f, d}, hall.floor, material);
    const float h = 0.5f * kWallHeight;
    // Each wall is 0.6 thick and its centre lies 0.3 outside the hall, so the inner face falls on
    // the boundary. The extra 1.2 of width covers the ends of both side walls and closes the
    // corners.
    Slab(r, "WallBack", {0, h, kBack - 0.3f}, {w + 1.2f, kWallHeight, 0.6f}, hall.wall, material);
    Slab(r, "WallFront", {0, h, kFront + 0.3f}, {w + 1.2f, kWallHeight, 0.6f}, hall.wall, material);
    for (float s : {-1.0f, 1.0f})
        Slab(r, s < 0 ? "WallLeft" : "WallRight", {s * (kHalfWidth + 0.3f), h, mid},
             {0.6f, kWallHeight, d}, hall.wall, material);
    // Flagstone seams and torches along the walls, in the hall's colour.
    MeshBuilder seams;
    // Each seam rises from y 0 to 0.01, just proud of the floor so the two surfaces do not
    // flicker. Cross seams run from z -6 to 14 in steps of 2.
    for (float z = kBack + 2.0f; z < kFront; z += 2.0f)
        seams.Box(Vec3(0.0f, 0.005f, z), Vec3(kHalfWidth, 0.005f, 0.03f), Hex(hall.wall));
    for (float x = -kHalfWidth + 2.0f; x < kHalfWidth; x += 2.0f)
        seams.Box(Vec3(x, 0.005f, mid), Vec3(0.03f, 0.005f, 0.5f * d), Hex(hall.wall));
    // Torch pairs stand at z -5, 1, 7 and 13. The bracket reaches x 8, touching the wall, and the
    // flame ball overlaps its top.
    for (float z = kBack + 3.0f; z < kFront; z += 6.0f)
        for (float s : {-1.0f, 1.0f}) {
            seams.Box(Vec3(s * (kHalfWidth - 0.1f), 1.6f, z), Vec3(0.1f, 0.25f, 0.1f),
                      Hex(0x3a2a1a));
            seams.Ball(Vec3(s * (kHalfWidth - 0.15f), 1.95f, z), 0.16f, 3, 6, Hex(hall.accent));
        }
    // Seams and torches share one mesh and get no collider here, so the player walks over the
    // seams unhindered.
    AddMeshPart(r, "Details", seams, material);
}

}  // namespace

// True for 2, 5, 8 and so on. Zero and negative numbers give false, since a C++ remainder takes
// the sign of the left operand.
bool PlanetHasDungeonEntry(int planet) {
    // From the second planet on, every third one hides a dungeon.
    return planet % 3 == 2;
}

// The build order matters: treasures and coins need the level and the HUD's coin counter, the
// reveal needs the player rig, and the portal needs the canvas and the SideLevelExit.
void BuildDungeonScene(int number) {
    const Hall& hall = HallOf(number);
    auto material = MakeModelMaterial("DungeonHall");

    GameObject* levelObject = GameObject::Create("ChunkManager");
    auto* level = levelObject->AddComponent<ChunkManager>();
    level->isDungean = true;
    level->CoefData = TunedGameCoef();
    level->tuning = TunedGameTuning();
    level->levelLimits = TunedLevelLimits();
    level->audioManager = GameObject::Create("AudioManager")->AddComponent<AudioManager>();

    // The switches act on the canvas made just after them.
    auto canvasRef = std::make_shared<Ref<GameCanvas>>();
    // The canvas component sits on the HUD's own root, so it cannot exist before the switches do.
    // Both lambdas share one holder that is filled in afterwards, and a press while it is empty
    // changes no setting.
    DropDungeonHud hud = BuildDropDungeonHud(
        hall.name, "Dig the treasures open and grab the coins", Rgb(hall.accent),
        [canvasRef](bool on) {
            if (*canvasRef) (*canvasRef)->SetSound(on);
        },
        [canvasRef](bool on) {
            if (*canvasRef) (*canvasRef)->SetHaptic(on);
        });
    auto* canvas = hud.root->AddComponent<GameCanvas>();
    *canvasRef = canvas;
    canvas->CashText = hud.cash;
    canvas->CoinsText = hud.coins;
    canvas->GamePanel = hud.buttons;
    // The Animator was added to this object by the HUD builder, so the lookup depends on `buttons`
    // carrying it.
    canvas->GamePanelButtons = hud.buttons->GetComponent<Animator>();
    for (size_t k = 0; k < 4; ++k) canvas->settingButtons[k] = hud.settings[k];
    level->gameCanvas = canvas;
    // One SideLevelExit serves both DungeonManager and the portal built at the end. Unlike the
    // drop level's, it is given the level and leaves storesOwnCounters at its default.
    auto* way = levelObject->AddComponent<SideLevelExit>();
    way->level = level;
    way->levelType = "dungeon";
    levelObject->AddComponent<DungeonManager>()->way = way;

    BuildHall(hall, material);
    GameObject* things = GameObject::Create("Treasures");
    // Kept so that the reveal can be hooked up below, once the vault exists.
    std::vector<DungeonObject*> objects;
    for (const Placed& p : hall.objects)
        objects.push_back(BuildDungeonObject(things->transform(), p.look, p.at, p.stages, 1.5f,
                                             p.coins, *level, hud.coinCounter));
    for (const Vec3& at : hall.looseCoins)
        BuildDungeonCoin(things->transform(), at, *level, hud.coinCounter);

    PlayerRigPlacement place;
    place.spawn = kPlayerStart;
    place.joystick = hud.joystick;
    place.playerLayer = Layers::kPlayer;
    PlayerRig rig = BuildPlayerRig(TunedPlayerTuning(), place);
    rig.camera->skyTopColor = hall.skyTop;
    rig.camera->skyBottomColor = hall.skyBottom;
    // Only possible now: the level was created well before the rig that supplies its player.
    level->player = rig.player;

    // The vault: a heap of coins the camera shows once the first treasure breaks.
    GameObject* vault = GameObject::Create("Vault");
    vault->transform().SetPosition(hall.vault);
    auto* reveal = vault->AddComponent<DungeonTrigger>();
    // A separate object outside the vault, so moving it does not move the heap.
    reveal->LookTarget = GameObject::Create("RevealAnchor");
    // Slow at both ends: a quarter of the way through, the curve has covered 0.125, and at the
    // half exactly 0.5.
    reveal->curve = [](float t) { return Evaluate(Ease::InOutQuad, t); };
    reveal->camera = rig.follow;
    reveal->player = rig.player;
    reveal->level = level;
    GameObject* heap = GameObject::Create("Heap", &vault->transform());
    // Five coins in a zigzag: x offsets -1, -0.5, 0, 0.5 and 1, with the second and fourth set 0.4
    // further back.
    for (int k = 0; k < 5; ++k)
        BuildDungeonCoin(heap->transform(),
                         hall.vault + Vec3(0.5f * static_cast<float>(k - 2), 0.3f,
                                           0.4f * static_cast<float>(k % 2)),
                         *level, hud.coinCounter);
    reveal->Body = heap;
    // Called last, after Body and the other fields are filled in, so the trigger is fully set up
    // when it is put to rest.
    reveal->Deactivate();
    Ref<DungeonTrigger> revealRef(reveal);
    // Any treasure may be broken first, so all of them subscribe. Later ones call Reveal as well;
    // no count is kept here.
    for (DungeonObject* o : objects)
        o->onCleared.AddListener([revealRef] {
            if (revealRef) revealRef->Reveal();
        });

    // The portal shares the SideLevelExit given to DungeonManager, and the canvas root is passed
    // in as its UI parent.
    BuildDungeonPortal(false, kExitAt, hud.root->transform(), *level)->way = way;
}

}  // namespace siphon
