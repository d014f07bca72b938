// The museum, loaded over the running planet: its own camera looks at the
// fossil carousel far below the planet's soil, and its canvas, in front of
// the planet's, takes every touch while it shows (swipes turn the carousel).
#include <fmt/format.h>

#include "content/models/ModelParts.h"
#include "content/scenes/MuseumSceneItems.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/TunedAssets.h"
#include "content/stations/PlanetStations.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuild.h"
#include "game/levels/ChunkManager.h"
#include "game/meta/MuseumMenu.h"
#include "game/meta/MuseumShowcase.h"
#include "game/ui/AudioManager.h"
#include "game/ui/SwipeDetector.h"

namespace siphon {
namespace {

// Out of sight of the planet's camera, and the planet out of sight of this one.
const Vec3 kMuseumAt{0.0f, -400.0f, 0.0f};
// Above the planet's canvas, below the loading cover.
constexpr int kMuseumSortOrder = 50;
const Color kGold = Rgb(0xffd34d);
const Color kDim = Rgb(0x5a6672);

void Click() {
    if (AudioManager* audio = AudioManager::Instance()) audio->ButtonClickSound();
}

template <class F>
void OnClickWithSound(Button* button, Showcase* showcase, F action) {
    Ref<Showcase> target(showcase);
    button->onClick.AddListener([target, action] {
        if (!target) return;
        Click();
        action(*target);
    });
}

int FossilCount() {
    // Every planet's fossils are numbered on from the last planet's, three parts each.
    return FirstFossilPart(kMaxLevel + 1) / 3;
}

void BuildRoom(Transform& root) {
    GameObject* eye = GameObject::Create("MuseumCamera", &root);
    eye->transform().SetLocalPosition(Vec3(0.0f, 1.1f, -6.2f));
    eye->transform().SetLocalRotation(AngleAxis(6.0f, kRight));
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 40.0f;
    camera->farClipPlane = 30.0f;
    camera->clearFlags = CameraClear::Sky;
    camera->skyTopColor = {0.08f, 0.09f, 0.16f, 1.0f};
    camera->skyBottomColor = {0.28f, 0.22f, 0.34f, 1.0f};
    camera->depth = 10.0f;  // over the planet's picture

    MeshBuilder ground;
    ground.Box(Vec3(0.0f, -0.2f, 2.0f), Vec3(12.0f, 0.05f, 12.0f), Hex(0x242036));
    AddMeshPart(root, "Floor", ground, MakeModelMaterial("MuseumFloor"));
}

Menu* BuildCarousel(Transform& root) {
    GameObject* node = GameObject::Create("Carousel", &root);
    auto* menu = node->AddComponent<Menu>();
    menu->distanceBetweenMenus = 1.0f;
    menu->zOffsetForCentredItem = 0.6f;
    const int count = FossilCount();
    for (int k = 0; k < count; ++k) {
        MuseumItem item;
        menu->menuItems.emplace_back(BuildFossilStand(node->transform(), k, item));
        menu->menuItems2.push_back(item);
    }
    auto* swipes = node->AddComponent<SwipeDetector>();
    swipes->menu = menu;
    return menu;
}

void BuildCanvas(Transform& root, Showcase* showcase, Menu* menu) {
    Canvas* canvas = MakeCanvas("MuseumCanvas", kMuseumSortOrder, &root);
    canvas->landscapeReferenceResolution = {2560.0f, 1440.0f};
    Transform* c = T(canvas);
    // Takes the touches the planet's buttons and joystick would get; the
    // carousel reads the swipes itself.
    Image* shield = MakeImage("Shield", c, RectSpec::Fill(), Rgb(0x000000, 0.0f));
    shield->raycastTarget = true;

    MakeText("Title", c, RectSpec::At({0.5f, 1.0f}, {0, -110}, {700, 110}), "Museum", 80.0f, kGold);
    showcase->fossilText =
        MakeText("Fossil", c, RectSpec::At({0.5f, 1.0f}, {0, -220}, {800, 90}), "", 56.0f);
    showcase->partsText = MakeText("Parts", c, RectSpec::At({0.5f, 1.0f}, {0, -300}, {800, 80}), "",
                                   46.0f, Rgb(0xb8c4d0));

    // Where the planet's museum button is, so the same spot leads back.
    Button* back = MakeButton("Back", c, RectSpec::At({0.0f, 1.0f}, {40, -640}, {150, 150}), kDim,
                              "Back", 42.0f);
    OnClickWithSound(back, showcase, [](Showcase& s) { s.Back(); });

    Ref<Menu> carousel(menu);
    Button* previous = MakeButton("Previous", c, RectSpec::At({0.0f, 0.5f}, {40, 0}, {130, 200}),
                                  kDim, "<", 80.0f);
    OnClickWithSound(previous, showcase, [carousel](Showcase&) {
        if (carousel) carousel->LockToTarget(1);
    });
    Button* next =
        MakeButton("Next", c, RectSpec::At({1.0f, 0.5f}, {-40, 0}, {130, 200}), kDim, ">", 80.0f);
    OnClickWithSound(next, showcase, [carousel](Showcase&) {
        if (carousel) carousel->LockToTarget(-1);
    });

    Button* assemble =
        MakeButton("Assemble", c, RectSpec::At({0.5f, 0.0f}, {0, 330}, {620, 160}), Rgb(0x3cb371),
                   fmt::format("Assemble  +{}", showcase->assembleReward), 56.0f);
    MakeIcon("Coin", T(assemble), RectSpec::At({1.0f, 0.5f}, {-20, 0}, {80, 80}), "coin");
    OnClickWithSound(assemble, showcase, [](Showcase& s) { s.Unlock(); });
    showcase->unlockButton = assemble->gameObject();
    assemble->gameObject()->SetActive(false);

    MakeText("Hint", c, RectSpec::At({0.5f, 0.0f}, {0, 170}, {800, 70}),
             "Swipe to see every fossil", 40.0f, Rgb(0x8a96a2));
}

}  // namespace

void BuildMuseumScene() {
    World::BuildScope scope;
    GameObject* root = GameObject::Create("Museum");
    root->transform().SetLocalPosition(kMuseumAt);
    BuildRoom(root->transform());
    Menu* menu = BuildCarousel(root->transform());
    auto* showcase = root->AddComponent<Showcase>();
    showcase->menu = menu;
    menu->showcase = showcase;
    // The planet under the museum pays the coins and gets its panel back.
    showcase->level = ChunkManager::Instance();
    BuildCanvas(root->transform(), showcase, menu);
}

}  // namespace siphon
