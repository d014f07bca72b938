/*
 * Builds the canvas for side levels and a hidden popup to go with it, and hands back raw pointers
 * that the scene code wires into its own managers. Counter and Switch are local helpers for the
 * two repeated pieces; BuildDropDungeonHud places them and gathers their objects in a
 * DropDungeonHud. State flows one way: a switch press calls the setter it was given and then swaps
 * its own two buttons, while counter values are written from outside through the returned Text
 * pointers. Switches and popups start hidden, so nothing of them appears until the receiver
 * activates it.
 */
#include "content/scenes/DropDungeonHud.h"

#include "content/models/PlayerSetup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/PanelButtonsFader.h"

namespace siphon {
namespace {

const Color kPanel = Rgb(0x141a24, 0.88f);
const Color kGold = Rgb(0xffd34d);
const Color kDim = Rgb(0x5a6672);

// `rectOut` receives the whole pill, not the text in it. The anchor also picks the inset: x below
// 0.5 moves the pill 40 right, otherwise 40 left, so either corner keeps the same margin.
Text* Counter(const char* name, Transform* parent, Vec2 anchor, const char* icon,
              RectTransform** rectOut = nullptr) {
    Image* pill =
        MakeImage(name, parent, RectSpec::At(anchor, {anchor.x < 0.5f ? 40 : -40, -40}, {330, 110}),
                  kPanel, ImageShape::RoundedRect);
    pill->raycastTarget = false;
    MakeIcon("Icon", T(pill), {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12, 0}, {90, 90}}, icon);
    // The text stretches with the pill: 330 - 120 leaves 210 wide, centred 50 right of the middle,
    // so it runs from 110 to 320 and clears the icon, which ends at 102.
    Text* text = MakeText("Amount", T(pill), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-120, -10}},
                          "0", 64.0f);
    text->alignment = HorizontalAlign::Left;
    if (rectOut) *rectOut = pill->gameObject()->GetComponent<RectTransform>();
    return text;
}

// One switch: two buttons in the same place, the shown one tells the state.
void Switch(Transform* parent, float x, const char* name, const char* onIcon, const char* offIcon,
            Color accent, std::function<void(bool)> set, GameObject*& offOut, GameObject*& onOut) {
    const RectSpec at = RectSpec::At({0.5f, 1.0f}, {x, -330}, {130, 110});
    Button* off = MakeButton(std::string(name) + "Off", parent, at, kDim);
    MakeIcon("Icon", T(off), RectSpec::Fill(18.0f), offIcon);
    Button* on = MakeButton(std::string(name) + "On", parent, at, accent);
    MakeIcon("Icon", T(on), RectSpec::Fill(18.0f), onIcon);
    // Neither state is assumed here. The owner of the pair must show exactly one button to match
    // the stored setting, or the switch stays invisible.
    off->gameObject()->SetActive(false);
    on->gameObject()->SetActive(false);
    // The listeners outlive this call, so they hold checked Refs instead of the local pointers.
    Ref<GameObject> offRef(off->gameObject()), onRef(on->gameObject());
    on->onClick.AddListener([set, offRef, onRef] {
        set(false);
        if (onRef) onRef->SetActive(false);
        if (offRef) offRef->SetActive(true);
    });
    // The off button is the one shown while the setting is off, so pressing it turns the setting
    // on.
    off->onClick.AddListener([set, offRef, onRef] {
        set(true);
        if (offRef) offRef->SetActive(false);
        if (onRef) onRef->SetActive(true);
    });
    offOut = off->gameObject();
    onOut = on->gameObject();
}

}  // namespace

DropDungeonHud BuildDropDungeonHud(const std::string& title, const std::string& hint, Color accent,
                                   std::function<void(bool)> setSound,
                                   std::function<void(bool)> setHaptic) {
    DropDungeonHud hud;
    Canvas* canvas = MakeCanvas("SideLevelCanvas", 0);
    canvas->landscapeReferenceResolution = {2560.0f, 1440.0f};
    hud.root = canvas->gameObject();
    Transform* r = T(canvas);
    hud.joystick = CanvasJoystick(*hud.root);

    hud.coins = Counter("Coins", r, {0.0f, 1.0f}, "coin", &hud.coinCounter);
    hud.cash = Counter("Cash", r, {1.0f, 1.0f}, "cash");
    Image* band = MakeImage("Title", r, RectSpec::At({0.5f, 1.0f}, {0, -190}, {700, 150}), kPanel,
                            ImageShape::RoundedRect);
    // Purely decorative, so it must not catch touches meant for the controls.
    band->raycastTarget = false;
    MakeText("Name", T(band), RectSpec::At({0.5f, 1.0f}, {0, -8}, {680, 80}), title, 62.0f, accent);
    Text* line =
        MakeText("Hint", T(band), RectSpec::At({0.5f, 0.0f}, {0, 10}, {680, 56}), hint, 40.0f);
    line->bestFit = true;
    line->minFontSize = 28.0f;

    // Popups fade this object as a whole, so only the switches go under it; the counters and title
    // hang from the canvas and stay visible.
    GameObject* buttons = MakeRect("Buttons", r, RectSpec::Fill());
    auto* animator = buttons->AddComponent<Animator>();
    animator->SetBool("Active", true);
    auto* fader = buttons->AddComponent<PanelButtonsFader>();
    fader->animator = animator;
    fader->group = buttons->AddComponent<CanvasGroup>();
    hud.buttons = buttons;
    // Centres at -80 and 80 with buttons 130 wide leave a gap of 30 between the switches. The
    // settings slots must keep the off, on order, because receivers copy them by index.
    Switch(&buttons->transform(), -80, "Sound", "sound", "mute", accent, std::move(setSound),
           hud.settings[0], hud.settings[1]);
    Switch(&buttons->transform(), 80, "Vibration", "vibration", "vibrationOff", accent,
           std::move(setHaptic), hud.settings[2], hud.settings[3]);
    return hud;
}

// No listeners are attached: the caller wires `action` and decides when to show the popup. `close`
// stays null when `withClose` is false, so test it before use.
HudPopup BuildHudPopup(Transform& root, const std::string& title, const std::string& line,
                       const std::string& action, Color color, bool withClose) {
    HudPopup out;
    Image* panel =
        MakeImage(title + "Popup", &root, RectSpec::At({0.5f, 0.0f}, {0, 1250}, {900, 460}), kPanel,
                  ImageShape::RoundedRect);
    Transform* p = T(panel);
    MakeText("Title", p, RectSpec::At({0.5f, 1.0f}, {0, -70}, {800, 100}), title, 70.0f, kGold);
    MakeText("Line", p, RectSpec::At({0.5f, 1.0f}, {0, -170}, {820, 80}), line, 44.0f);
    out.action = MakeButton(action, p, RectSpec::At({0.5f, 0.0f}, {0, 60}, {460, 140}), color,
                            action, 56.0f);
    if (withClose) {
        out.close =
            MakeButton("Close", p, RectSpec::At({1.0f, 1.0f}, {-20, -20}, {110, 110}), kDim);
        MakeIcon("Icon", T(out.close), RectSpec::Fill(22.0f), "close");
    }
    out.popup = panel->gameObject();
    out.popup->SetActive(false);
    return out;
}

}  // namespace siphon
