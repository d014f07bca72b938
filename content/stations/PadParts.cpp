/*
 * Makes the shared pieces of the tool pads: the trigger object in the world, and the offer,
 * counter and timer on the canvas. The three canvas builders return empty results when there is no
 * canvas, so their callers have to expect null pointers. The offer and the timer are built
 * complete, then switched off and returned with pointers to the parts that change later; the
 * counter stays visible and follows its pad through a PadCounter component.
 */
#include "content/stations/PadParts.h"

#include "content/planets/PlanetGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/UiBuild.h"
#include "game/powerups/PadCounter.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

const Color kPanel = Rgb(0x1c2833, 0.94f);
const Color kFree = Rgb(0x3cb371);
const Color kVideo = Rgb(0xe8a33a);
const Color kGold = Rgb(0xffd34d);

}  // namespace

// The offer over the upper screen, clear of the thumb: a title, a line of what it does, the video
// button, and the free button laid over it while the first grant is free.
Offer BuildOffer(GameCanvas* canvas, const std::string& title, const std::string& line) {
    Offer o;
    if (!canvas) return o;
    Image* panel = MakeImage(title + "Popup", &canvas->gameObject()->transform(),
                             RectSpec::At({0.5f, 0.0f}, {0, 1250}, {900, 460}), kPanel,
                             ImageShape::RoundedRect);
    Transform* p = &panel->gameObject()->transform();
    MakeText("Title", p, RectSpec::At({0.5f, 1.0f}, {0, -70}, {800, 100}), title, 70.0f, kGold);
    MakeText("Line", p, RectSpec::At({0.5f, 1.0f}, {0, -170}, {820, 80}), line, 44.0f);
    o.video = MakeButton("Video", p, RectSpec::At({0.5f, 0.0f}, {0, 60}, {460, 140}), kVideo,
                         "WATCH", 54.0f);
    MakeIcon("Icon", &o.video->gameObject()->transform(),
             RectSpec::At({0.0f, 0.5f}, {30, 0}, {70, 70}), "video");
    // Takes the same rectangle as the video button and is created after it, so as the later
    // sibling it draws on top and gets the touch while it is active.
    o.free = MakeButton("Free", p, RectSpec::At({0.5f, 0.0f}, {0, 60}, {460, 140}), kFree, "FREE",
                        60.0f);
    o.free->gameObject()->SetActive(false);
    o.popup = panel->gameObject();
    o.popup->SetActive(false);
    return o;
}

GameObject* PadObject(const char* name, Transform& parent, Vec3 at, float radius) {
    GameObject* go = GameObject::Create(name, &parent);
    go->transform().SetPosition(at);
    // The ball is centred 0.5 up, so at floor level it reaches less than its radius: with
    // kPadRadius, sqrt(1.1² - 0.5²) is about 0.98 m.
    go->AddComponent<SphereCollider>(radius, Vec3(0.0f, 0.5f, 0.0f))->SetIsTrigger(true);
    return go;
}

// Only the height is replaced: a spot at (4, -1.5, 2) with its surface at 0 gives (4, 0, 2).
Vec3 OnSoil(const PlanetSpot& spot) {
    return Vec3(spot.position.x, spot.surfaceY, spot.position.z);
}

Text* BuildPadCounter(GameCanvas* canvas, GameObject& pad, Camera* cam) {
    if (!canvas) return nullptr;
    Text* label = MakeText(pad.name + "Counter", &canvas->gameObject()->transform(),
                           RectSpec::At({0.0f, 0.0f}, {0, 0}, {220, 80}), "READY", 48.0f, kGold);
    label->outline.enabled = true;
    label->outline.color = Color{0.1f, 0.1f, 0.1f, 1.0f};
    label->outline.distance = Vec2{3.0f, 3.0f};
    label->gameObject()->transform().SetAsFirstSibling();  // under the popups and buttons
    auto* follow = label->gameObject()->AddComponent<PadCounter>();
    follow->pad = &pad;
    follow->cam = cam;
    return label;
}

ToolTimer BuildToolTimer(GameCanvas* canvas, const std::string& label, unsigned color) {
    ToolTimer t;
    if (!canvas) return t;
    // The timer goes under the game panel when the canvas has one, and otherwise straight under
    // the canvas.
    Transform* parent =
        canvas->GamePanel ? &canvas->GamePanel->transform() : &canvas->gameObject()->transform();
    Image* pill =
        MakeImage(label + "Timer", parent, RectSpec::At({0.5f, 1.0f}, {0, -470}, {620, 90}), kPanel,
                  ImageShape::RoundedRect);
    Transform* p = &pill->gameObject()->transform();
    MakeText("Label", p, RectSpec::At({0.0f, 0.5f}, {24, 0}, {230, 80}), label, 40.0f, kGold)
        ->alignment = HorizontalAlign::Left;
    const Color tint = Rgb(color);
    Image* back = MakeImage("Back", p, RectSpec::At({1.0f, 0.5f}, {-24, 6}, {340, 36}),
                            Rgb(0x34495e), ImageShape::RoundedRect);
    t.fill1 = MakeImage("Fill", &back->gameObject()->transform(), RectSpec::Fill(), tint,
                        ImageShape::RoundedRect);
    // A thin second bar below the first. Measured from the pill's middle, the back spans -12 to 24
    // and this one -30 to -22, which leaves 10 units between them and keeps both inside the
    // 90-unit pill.
    t.fill2 = MakeImage("Glow", p, RectSpec::At({1.0f, 0.5f}, {-24, -26}, {340, 8}),
                        Rgb(color, 0.6f), ImageShape::RoundedRect);
    for (Image* bar : {t.fill1, t.fill2}) {
        bar->filled = true;
        bar->fillMethod = FillMethod::Horizontal;
    }
    // Runs after the whole pill is built, since it reaches just the graphics that exist by now;
    // one added further down would need its own flag cleared.
    for (Graphic* g : pill->gameObject()->GetComponentsInChildren<Graphic>(true))
        g->raycastTarget = false;  // touches go through to the joystick
    t.set = pill->gameObject();
    t.set->SetActive(false);
    return t;
}

}  // namespace siphon
