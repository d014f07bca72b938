/*
 * Builds a side level's screen from code and hands back pointers to the parts the level changes
 * while it runs. The canvas comes first, since a popup is parented to the GameCanvas it returns.
 * Counters and labels hang on GamePanel, which fills the canvas, and their places are offsets from
 * its top edge or corners.
 */
#include "content/scenes/SideLevelCanvasLayout.h"

#include "content/models/PlayerSetup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

const Color kPanel = Rgb(0x1c2833, 0.85f);
const Color kPopup = Rgb(0x1c2833, 0.96f);
const Color kGold = Rgb(0xffd34d);
const Color kGo = Rgb(0x3cb371);

// The direction of the inset follows the anchor: x 0 gives +40 and x 1 gives -40, both inwards.
// The y inset is fixed at -40, so this suits the top corners only.
Text* Counter(const char* name, Transform* parent, Vec2 anchor, const char* icon) {
    Image* pill =
        MakeImage(name, parent, RectSpec::At(anchor, {anchor.x < 0.5f ? 40 : -40, -40}, {330, 110}),
                  kPanel, ImageShape::RoundedRect);
    Transform* p = &pill->gameObject()->transform();
    MakeIcon("Icon", p, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12, 0}, {90, 90}}, icon);
    // Stretched over the pill, 330 - 120 = 210 wide and moved 50 right, the text spans 110 to 320
    // and clears the icon, which ends at 12 + 90 = 102.
    Text* text =
        MakeText("Amount", p, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-120, -10}}, "0", 64.0f);
    text->alignment = HorizontalAlign::Left;
    return text;
}

// A label readable over any ground: light letters with a dark outline.
Text* Outlined(const char* name, Transform* parent, float y, const std::string& text, float size,
               Color color) {
    Text* label = MakeText(name, parent, RectSpec::At({0.5f, 1.0f}, {0, y}, {900, size * 1.4f}),
                           text, size, color);
    label->outline.enabled = true;
    label->outline.color = Color{0.06f, 0.08f, 0.1f, 1.0f};
    label->outline.distance = Vec2{3.0f, 3.0f};
    return label;
}

}  // namespace

SideLevelCanvas BuildSideLevelCanvas(const std::string& title, const std::string& goal) {
    SideLevelCanvas out;
    Canvas* root = MakeCanvas("GameCanvas", 0);
    root->landscapeReferenceResolution = {2560.0f, 1440.0f};
    out.canvas = root->gameObject()->AddComponent<GameCanvas>();
    GameObject* panel = MakeRect("GamePanel", &root->gameObject()->transform(), RectSpec::Fill());
    out.canvas->GamePanel = panel;
    Transform* g = &panel->transform();
    out.canvas->CoinsText = Counter("Coins", g, {0.0f, 1.0f}, "coin");
    out.canvas->CashText = Counter("Cash", g, {1.0f, 1.0f}, "cash");
    out.title = Outlined("Title", g, -190, title, 64.0f, kGold);
    out.goal = Outlined("Goal", g, -275, goal, 44.0f, colors::kWhite);
    out.counter = Outlined("Count", g, -345, "", 48.0f, kGold);
    CanvasJoystick(*root->gameObject());
    return out;
}

// The popup hangs on the canvas itself, so switching GamePanel off does not hide it. The button
// gets no action here; the caller attaches one through accept and shows popup when it is needed.
SideLevelPopup BuildSideLevelPopup(GameCanvas& canvas, const std::string& title,
                                   const std::string& line, const std::string& button) {
    SideLevelPopup out;
    Image* panel = MakeImage("Popup", &canvas.gameObject()->transform(),
                             RectSpec::At({0.5f, 1.0f}, {0, -420}, {900, 620}), kPopup,
                             ImageShape::RoundedRect);
    Transform* p = &panel->gameObject()->transform();
    MakeText("Title", p, RectSpec::At({0.5f, 1.0f}, {0, -100}, {800, 110}), title, 72.0f, kGold);
    MakeText("Text", p, RectSpec::At({0.5f, 1.0f}, {0, -220}, {800, 140}), line, 46.0f);
    out.accept = MakeButton("Accept", p, RectSpec::At({0.5f, 0.0f}, {0, 130}, {620, 160}), kGo,
                            button, 58.0f);
    panel->gameObject()->SetActive(false);
    out.popup = panel->gameObject();
    return out;
}

}  // namespace siphon
