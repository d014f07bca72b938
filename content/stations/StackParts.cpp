/*
 * Builds the character's gem stack and the canvas display that reports on it. BuildStack hangs the
 * pickup trigger and the Stacker on the body and copies the tuned values in. BuildStackDisplay
 * then creates the widgets and stores them in that same Stacker, so it has to run after
 * BuildStack. Nothing here updates the display: the Stacker's fields are the only link between the
 * two halves.
 */
#include "content/models/CharacterModels.h"
#include "content/scenes/TunedAssets.h"
#include "content/stations/StationParts.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBuild.h"
#include "game/core/Layers.h"
#include "game/ore/Stacker.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

// On the back, above the hips: the pile grows upwards and backwards from here.
constexpr Vec3 kAnchor{0.0f, CharacterLayout::kHip + 0.5f, -0.34f};
// In front of the nozzle, where the black hole's swirl sits.
constexpr Vec3 kBlackHoleCentre{0.0f, 0.3f, 1.8f};

const Color kPanel = Rgb(0x1c2833, 0.85f);
const Color kFull = Rgb(0xff3b30);

// A countdown disc whose parent panel is shown while its power runs.
Image* PowerTimer(const char* name, Transform* parent, float y, const char* icon, Color tint) {
    // Anchored to the left edge, with y counted down from the top. The disc is returned rather
    // than the panel, and Panel finds the way back.
    GameObject* panel = MakeRect(name, parent, RectSpec::At({0.0f, 1.0f}, {40, y}, {130, 130}));
    MakeImage("Back", &panel->transform(), RectSpec::Fill(), kPanel, ImageShape::Circle);
    Image* fill =
        MakeImage("Timer", &panel->transform(), RectSpec::Fill(8.0f), tint, ImageShape::Circle);
    fill->filled = true;
    fill->fillMethod = FillMethod::Radial360;
    fill->fillOrigin = 2;
    MakeIcon("Icon", &panel->transform(), RectSpec::Fill(30.0f), icon);
    panel->SetActive(false);
    return fill;
}

// The panel a power timer sits on.
GameObject* Panel(const Ref<Image>& timer) {
    // Relies on PowerTimer making the disc a direct child of its panel. With another object in
    // between, this would return the wrong one.
    return timer->gameObject()->transform().parent()->gameObject();
}

}  // namespace

Stacker* BuildStack(Transform& body) {
    GameObject* anchor = GameObject::Create("StackAnchor", &body);
    anchor->transform().SetLocalPosition(kAnchor);
    anchor->layer = Layers::kDefault;
    const StackTuning& tuning = TunedGameTuning().stack;
    auto* sphere = anchor->AddComponent<SphereCollider>(tuning.pickupRadius);
    // A trigger reports what enters the sphere without pushing it away.
    sphere->SetIsTrigger(true);
    auto* stack = anchor->AddComponent<Stacker>();
    stack->tuning = tuning;
    // The durations are held in fields of their own beside the tuning, so replacing the tuning
    // later does not change them.
    stack->MagDur = tuning.magnetDuration;
    stack->StackDur = tuning.stackBoostDuration;
    stack->suckDur = tuning.suckerBoostDuration;
    // A child of the body, not of the anchor, so its offset is measured from the character. The
    // black hole's model and cash burst are attached to this object later by BuildBlackHole.
    GameObject* centre = GameObject::Create("BlackHoleCenter", &body);
    centre->transform().SetLocalPosition(kBlackHoleCentre);
    stack->blackHoleCenter = centre;
    return stack;
}

// Every widget that signals a state starts hidden: the full signs, the boost sign and the three
// timers. The closing loop passes true to reach those inactive objects too; otherwise they would
// catch touches once shown.
void BuildStackDisplay(Stacker& stack, GameCanvas& canvas) {
    // Without a game panel the display hangs directly on the canvas.
    Transform* panel =
        canvas.GamePanel ? &canvas.GamePanel->transform() : &canvas.gameObject()->transform();
    Image* pill = MakeImage("Stack", panel, RectSpec::At({0.5f, 1.0f}, {0, -270}, {520, 96}),
                            kPanel, ImageShape::RoundedRect);
    Transform* p = &pill->gameObject()->transform();
    MakeIcon("Icon", p, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {14, 0}, {76, 76}}, "gem");
    // Stretched across the pill, so the width is relative: 520 - 124 = 396 units, from 104 to 500.
    // That clears the icon, which ends at 90, and leaves 20 on the right.
    Image* bar = MakeImage("FillBack", p, {{0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {104, 0}, {-124, 40}},
                           Rgb(0x34495e), ImageShape::RoundedRect);
    Image* fill = MakeImage("Fill", &bar->gameObject()->transform(), RectSpec::Fill(),
                            Rgb(0x49c25a), ImageShape::RoundedRect);
    fill->filled = true;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    stack.StackFillBar = fill;
    stack.StackValueText =
        MakeText("Count", p, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {40, 0}, {-80, 0}}, "0/0", 50.0f);

    // Full: the pill's frame turns red and a banner asks the player to sell.
    Image* frame = MakeImage("FullFrame", p, RectSpec::Fill(-8.0f), kFull, ImageShape::RoundedRect);
    frame->raycastTarget = false;
    // First among its siblings, so the icon, bar and count are drawn over the red. The negative
    // margin lets it stand out 8 units around the pill.
    frame->gameObject()->transform().SetAsFirstSibling();
    frame->gameObject()->SetActive(false);
    stack.StackFullUI1 = frame->gameObject();
    Text* banner = MakeText("FullBanner", panel, RectSpec::At({0.5f, 1.0f}, {0, -370}, {700, 80}),
                            "Stack full - go and sell!", 54.0f, colors::kWhite);
    // White on a dark outline reads on any soil; the red frame above carries the alarm.
    banner->outline.enabled = true;
    banner->outline.color = Color{0.45f, 0.05f, 0.05f, 1.0f};
    banner->outline.distance = Vec2{3.0f, 3.0f};
    banner->gameObject()->SetActive(false);
    stack.StackFullUI2 = banner->gameObject();

    Text* boost = MakeText("StackPower", p, RectSpec::At({1.0f, 0.5f}, {70, 0}, {110, 96}), "MAX",
                           46.0f, Rgb(0xffd34d));
    boost->gameObject()->SetActive(false);
    stack.StackPowerUI = boost->gameObject();

    // The timers sit 150 units apart and are 130 tall, which leaves a gap of 20. Each keeps its
    // own place whichever others are running.
    stack.MagPowerTimer = PowerTimer("MagnetTimer", panel, -800, "arrow", Rgb(0xe85aa8));
    stack.StackerPowerTimer = PowerTimer("StackerTimer", panel, -950, "gem", Rgb(0x3a7ae0));
    stack.SuckerPowerTimer = PowerTimer("SuckerTimer", panel, -1100, "gear", Rgb(0xffd34d));

    // The display only shows: touches go through it to the joystick and buttons.
    for (GameObject* root : {pill->gameObject(), banner->gameObject(), Panel(stack.MagPowerTimer),
                             Panel(stack.StackerPowerTimer), Panel(stack.SuckerPowerTimer)})
        for (Graphic* g : root->GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
}

}  // namespace siphon
