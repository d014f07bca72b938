/*
 * Builds the screen interface of a planet in one pass and returns a LevelCanvas with the pieces
 * the level has to reach. BuildGameCanvas creates the GameCanvas component first, because the
 * helpers store the objects they make in its fields and bind button taps to its methods. Banners,
 * badges, the settings panel and some buttons are built inactive and wait to be switched on,
 * several with an animation clip attached. Sibling order matters: it sets what is drawn on top,
 * and some code finds children by index.
 */
#include "content/scenes/GameCanvasLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/scenes/TunedAssets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/CounterRoll.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/PanelButtonsFader.h"
#include "game/ui/ProgressLabel.h"

namespace siphon {
namespace {

constexpr float kPi = 3.14159265f;
const Color kPanel = Rgb(0x1c2833, 0.85f);
const Color kGold = Rgb(0xffd34d);
const Color kButton = Rgb(0x2e6fd8);
const Color kDim = Rgb(0x5a6672);

Transform* T(GameObject* object) {
    return &object->transform();
}
// A swell of the object's scale, for a star or a button that calls for attention.
AnimationClip Pulse(const char* name, float length, float amplitude, bool loop) {
    // The scale follows half a sine wave and is back at 1 at the end, so a looping clip repeats
    // without a jump. With length 0.4 and amplitude 0.06 it peaks at 1.06 after 0.2 s. The length
    // must be above zero because it divides t. Both values are captured by copy, as the clip
    // outlives this call.
    return {name, length, loop, [length, amplitude](GameObject& o, float t) {
                float s = 1.0f + amplitude * std::sin(kPi * std::clamp(t / length, 0.0f, 1.0f));
                o.transform().SetLocalScale(Vec3(s, s, 1.0f));
            }};
}

// Shows the object's first child for `length` seconds.
AnimationClip Notice(float length) {
    return {"Notice", length, false, [length](GameObject& o, float t) {
                // Only the child is switched, so the object that owns the animation stays active.
                // It takes a sample at t >= length to hide the child again; earlier samples show
                // it.
                if (o.transform().childCount() > 0)
                    o.transform().GetChild(0)->gameObject()->SetActive(t < length);
            }};
}

Animation* AddClip(GameObject* object, AnimationClip clip) {
    // Each call adds another Animation component. The pointer is returned so that the caller can
    // keep it or set flags on it, as StarBanner does.
    auto* animation = object->AddComponent<Animation>();
    animation->AddClip(std::move(clip));
    return animation;
}

// A button that calls `action` on the canvas while it exists.
// A counter pill that rolls up to what it is paid, with a "+N" under it.
GameObject* Counter(const char* name, Transform* parent, Vec2 anchor, const char* icon,
                    Ref<Text>& label, Ref<CounterRoll>& roll) {
    // The anchor's x picks the side: below 0.5 the pill is inset 40 from the left edge, otherwise
    // 40 from the right. The label and roll parameters are outputs, filled in further down.
    Image* pill =
        MakeImage(name, parent, RectSpec::At(anchor, {anchor.x < 0.5f ? 40 : -40, -40}, {330, 110}),
                  kPanel, ImageShape::RoundedRect);
    MakeIcon("Icon", T(pill), {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12, 0}, {90, 90}}, icon);
    // The text stretches with the pill: 330 - 120 leaves a width of 210, and the shift of 50 makes
    // it run from 110 to 320. The icon ends at 12 + 90 = 102, so the two do not touch.
    Text* text = MakeText("Amount", T(pill), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-120, -10}},
                          "0", 64.0f);
    text->alignment = HorizontalAlign::Left;
    label = text;
    // Under the pill's outer end, clear of the progress bar between the pills.
    const float outer = anchor.x < 0.5f ? 0.0f : 1.0f;
    // The anchor lies on the pill's bottom edge and the pivot on the text's top edge, so the gain
    // hangs 6 below the pill, flush with its outer end.
    Text* gain =
        MakeText("Gain", T(pill), {{outer, 0}, {outer, 0}, {outer, 1.0f}, {0, -6}, {170, 70}}, "+0",
                 56.0f, kGold);
    gain->alignment = outer < 0.5f ? HorizontalAlign::Left : HorizontalAlign::Right;
    // A large gain stays on one line and shrinks, down to size 30, to fit the width of 170.
    gain->wrap = false;
    gain->bestFit = true;
    gain->minFontSize = 30.0f;
    gain->outline.enabled = true;
    gain->outline.color = Rgb(0x0c1218, 0.9f);
    gain->outline.distance = Vec2(2.0f, 2.0f);
    gain->gameObject()->SetActive(false);
    roll = pill->gameObject()->AddComponent<CounterRoll>();
    roll->label = text;
    roll->pop = gain;
    roll->popRise = -30.0f;  // it sinks away from the counter as it fades
    return pill->gameObject();
}

void ProgressBar(GameCanvas* canvas, Transform* parent) {
    constexpr float kWidth = 640.0f, kStar = 96.0f;
    Image* bar =
        MakeImage("ProgressBar", parent, RectSpec::At({0.5f, 1.0f}, {0, -180}, {kWidth, 56}),
                  kPanel, ImageShape::RoundedRect);
    canvas->ProgressBarAnim = AddClip(bar->gameObject(), Pulse("Swell", 0.4f, 0.06f, false));
    Image* fill =
        MakeImage("Fill", T(bar), RectSpec::Fill(8.0f), Rgb(0x4cd964), ImageShape::RoundedRect);
    fill->filled = true;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    canvas->ProgressFill = fill;
    // The share dug so far, on the left of the bar, clear of the stars.
    Text* percent =
        MakeText("Percent", T(bar), {{0, 0}, {0, 1}, {0, 0.5f}, {18, 0}, {150, 0}}, "0%", 40.0f);
    percent->alignment = HorizontalAlign::Left;
    percent->outline.enabled = true;
    percent->outline.color = Rgb(0x0c1218, 0.9f);
    percent->outline.distance = Vec2(2.0f, 2.0f);
    auto* label = bar->gameObject()->AddComponent<ProgressLabel>();
    label->fill = fill;
    label->label = percent;
    for (size_t k = 0; k < 3; ++k) {
        // Each star sits at its threshold, but never sticks out past the bar's end.
        const float half = kStar * 0.5f / kWidth;
        // With a width of 640 and a star of 96, half is 0.075, so a threshold of 1.0 is placed at
        // 0.925: the star's centre is at 592 and its right edge at 640. A threshold of 0.5 is left
        // as it is.
        const float x = std::min(canvas->starThresholds[k], 1.0f - half);
        GameObject* slot =
            MakeIcon("StarSlot" + std::to_string(k + 1), T(bar),
                     {{x, 0.5f}, {x, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kStar, kStar}}, "starEmpty")
                ->gameObject();
        // Child 0 is the earned star, child 1 its shine; both wait hidden.
        Image* star = MakeIcon("Star", T(slot), RectSpec::Fill(), "star");
        canvas->Stars[k] = star->gameObject();
        // The clip sits on the star itself, which starts inactive, so the star has to be switched
        // on for the pop to be seen.
        canvas->StarAnim[k] = AddClip(star->gameObject(), Pulse("Pop", 0.5f, 0.5f, false));
        Image* shine = MakeImage("Shine", T(slot), RectSpec::Fill(-14.0f), Rgb(0xffe98a, 0.35f),
                                 ImageShape::Circle);
        // The shine reaches 14 past the slot on each side and is drawn over the star as the later
        // sibling. It is decoration and must not catch taps.
        shine->raycastTarget = false;
        star->gameObject()->SetActive(false);
        shine->gameObject()->SetActive(false);
    }
}

Button* SideButton(const char* name, Transform* parent, float side, float y, const char* icon,
                   Color color) {
    // A side of 0 means the left column and 1 the right, and y counts down from the top. The
    // buttons are 150 tall and the left column steps by 170, which leaves a gap of 20.
    Vec2 anchor{side, 1.0f};
    Button* button = MakeButton(
        name, parent, RectSpec::At(anchor, {side < 0.5f ? 40 : -40, y}, {150, 150}), color);
    MakeIcon("Icon", T(button), RectSpec::Fill(26.0f), icon);
    return button;
}

// Banners hang from the top, between the button columns, below the stack display.
GameObject* Banner(const char* name, Transform* parent, const std::string& text, float y) {
    Image* banner = MakeImage(name, parent, RectSpec::At({0.5f, 1.0f}, {0, y}, {680, 150}),
                              Rgb(0x1c2833, 0.92f), ImageShape::RoundedRect);
    // The banner lies over the play area, so its image lets taps through to what is below.
    banner->raycastTarget = false;
    // One line: a long text shrinks rather than wraps.
    Text* label = MakeText("Text", T(banner), RectSpec::Fill(16.0f), text, 64.0f, kGold);
    label->wrap = false;
    label->bestFit = true;
    label->minFontSize = 36.0f;
    banner->gameObject()->SetActive(false);
    return banner->gameObject();
}

// A star banner pops in and throws a ring of small stars out from behind it.
GameObject* StarBanner(const char* name, Transform* parent, const std::string& text, float y) {
    // Both constants are constexpr so that the captureless lambda below can use them; runtime
    // values would have to be captured.
    constexpr int kSparks = 10;
    constexpr float kLength = 1.4f;  // s
    GameObject* banner = Banner(name, parent, text, y);
    for (int i = 0; i < kSparks; ++i) {
        Image* spark = MakeIcon("Spark", &banner->transform(),
                                RectSpec::At({0.5f, 0.5f}, {0, 0}, {56, 56}), "star");
        spark->raycastTarget = false;
        spark->gameObject()->transform().SetAsFirstSibling();  // behind the banner's text
    }
    auto* animation = AddClip(
        banner, {"Celebrate", kLength, false, [](GameObject& o, float t) {
                     const float u = std::clamp(t / kLength, 0.0f, 1.0f);
                     // Pop: overshoot, then settle at full size.
                     const float pop = std::min(t / 0.3f, 1.0f);
                     const float s = 0.6f + 0.4f * pop + 0.12f * std::sin(kPi * pop);
                     o.transform().SetLocalScale(Vec3(s, s, 1.0f));
                     int k = 0;
                     for (int c = 0; c < o.transform().childCount(); ++c) {
                         GameObject* child = o.transform().GetChild(c)->gameObject();
                         // The banner's text is a child too, so sparks are picked by name. k
                         // counts sparks alone, which keeps them 36 degrees apart. A child with
                         // this name must have both a RectTransform and an Image, because both are
                         // used directly.
                         if (child->name != "Spark") continue;
                         const float a = 2.0f * kPi * k++ / kSparks;
                         // The ring widens from 120 to 540, and the factor 0.45 flattens it to an
                         // ellipse that ends with a vertical radius of 243. The sparks fade slowly
                         // at first: alpha is 0.75 at half time and 0 at the end.
                         const float r = 120.0f + 420.0f * u;
                         auto* rect = child->GetComponent<RectTransform>();
                         rect->anchoredPosition = Vec2(std::cos(a) * r, std::sin(a) * r * 0.45f);
                         child->GetComponent<Image>()->color.a = 1.0f - u * u;
                     }
                 }});
    // Switching the banner on is what starts the clip. Banner has already hidden it, so the
    // celebration waits until then.
    animation->playOnEnable = true;
    return banner;
}

// Two state buttons of one setting: only the one matching the setting shows,
// and tapping it switches the setting and the shown state.
void SettingPair(GameCanvas* canvas, Transform* panel, float y, const char* what,
                 const char* onIcon, const char* offIcon, size_t offIndex,
                 void (GameCanvas::*set)(bool)) {
    MakeText(what, panel, RectSpec::At({0.5f, 1.0f}, {-150, y}, {420, 120}), what, 56.0f)
        ->alignment = HorizontalAlign::Left;
    Button* off = MakeButton(std::string(what) + "Off", panel,
                             RectSpec::At({0.5f, 1.0f}, {220, y}, {200, 120}), kDim);
    MakeIcon("Icon", T(off), RectSpec::Fill(20.0f), offIcon);
    Button* on = MakeButton(std::string(what) + "On", panel,
                            RectSpec::At({0.5f, 1.0f}, {220, y}, {200, 120}), kButton);
    MakeIcon("Icon", T(on), RectSpec::Fill(20.0f), onIcon);
    // Both start hidden, so neither state shows until one is switched on through settingButtons.
    // The pair fills slots offIndex and offIndex + 1: sound uses 0 and 1, vibration 2 and 3.
    off->gameObject()->SetActive(false);
    on->gameObject()->SetActive(false);
    canvas->settingButtons[offIndex] = off->gameObject();
    canvas->settingButtons[offIndex + 1] = on->gameObject();
    Ref<GameObject> offRef(off->gameObject()), onRef(on->gameObject());
    // The button shows the current state, so tapping On passes false. The setter runs before the
    // swap, and the swap does not read the setting back. The references are captured by value and
    // tested, because the handler runs long after this function has returned.
    OnClick(on, canvas, [set, offRef, onRef](GameCanvas& c) {
        (c.*set)(false);
        if (onRef) onRef->SetActive(false);
        if (offRef) offRef->SetActive(true);
    });
    OnClick(off, canvas, [set, offRef, onRef](GameCanvas& c) {
        (c.*set)(true);
        if (offRef) offRef->SetActive(false);
        if (onRef) onRef->SetActive(true);
    });
}

GameObject* SettingsPanel(GameCanvas* canvas, Transform* parent) {
    // The shade fills the parent and holds the panel, so switching the shade alone opens or closes
    // the whole of it.
    Image* shade = MakeImage("Settings", parent, RectSpec::Fill(), Rgb(0x000000, 0.55f));
    Image* panel = MakeImage("Panel", T(shade), RectSpec::At({0.5f, 0.5f}, {0, 0}, {860, 1080}),
                             Rgb(0x22313f), ImageShape::RoundedRect);
    Transform* p = T(panel);
    MakeText("Title", p, RectSpec::At({0.5f, 1.0f}, {0, -90}, {700, 110}), "Settings", 76.0f,
             kGold);
    SettingPair(canvas, p, -260, "Sound", "sound", "mute", 0, &GameCanvas::SetSound);
    SettingPair(canvas, p, -420, "Vibration", "vibration", "vibrationOff", 2,
                &GameCanvas::SetHaptic);

    const char* links[3] = {"Privacy settings", "Privacy policy", "Terms of use"};
    void (GameCanvas::*actions[3])() = {&GameCanvas::PrivacySettingsButtonClick,
                                        &GameCanvas::PrivacyPolicyButtonClick,
                                        &GameCanvas::TermsOfUseButtonClick};
    // The privacy-settings button takes the place of the two page buttons.
    const float ys[3] = {-600, -600, -760};
    for (size_t k = 0; k < 3; ++k) {
        // The first two buttons share y = -600, so setting2Buttons[0] and setting2Buttons[1] must
        // not be shown together. Which of them shows is decided through that array, not here.
        Button* b = MakeButton(links[k], p, RectSpec::At({0.5f, 1.0f}, {0, ys[k]}, {640, 130}),
                               kButton, links[k], 50.0f);
        // The method pointer is copied out of the local array and the handler captures the copy,
        // because the array is gone by the time the button is tapped.
        auto action = actions[k];
        OnClick(b, canvas, [action](GameCanvas& c) {
            c.ButtonPress();
            (c.*action)();
        });
        canvas->setting2Buttons[k] = b->gameObject();
    }
    Button* rate = MakeButton("RateUs", p, RectSpec::At({0.5f, 1.0f}, {0, -920}, {640, 130}),
                              Rgb(0xe8a33a), "Rate us", 50.0f);
    OnClick(rate, canvas, [](GameCanvas& c) {
        c.ButtonPress();
        c.ShowRateUsButtonClick();
    });
    Button* close =
        MakeButton("Close", p, RectSpec::At({1.0f, 1.0f}, {-30, -30}, {120, 120}), kDim);
    MakeIcon("Icon", T(close), RectSpec::Fill(24.0f), "close");
    Ref<GameObject> shadeRef(shade->gameObject());
    OnClick(close, canvas, [shadeRef](GameCanvas& c) {
        c.ButtonPress();
        if (shadeRef) shadeRef->SetActive(false);
    });
    shade->gameObject()->SetActive(false);
    return shade->gameObject();
}

}  // namespace

LevelCanvas BuildGameCanvas(int planet) {
    LevelCanvas out;
    Canvas* root = MakeCanvas("GameCanvas", 0);
    root->landscapeReferenceResolution = {2560.0f, 1440.0f};
    auto* canvas = root->gameObject()->AddComponent<GameCanvas>();
    // This has to come before ProgressBar, which reads the thresholds once to place the stars; a
    // later change would not move them.
    canvas->starThresholds = TunedGameTuning().starThresholds;
    out.canvas = canvas;
    Transform* r = T(root);

    GameObject* gamePanel = MakeRect("GamePanel", r, RectSpec::Fill());
    canvas->GamePanel = gamePanel;
    Transform* g = T(gamePanel);
    Counter("Coins", g, {0.0f, 1.0f}, "coin", canvas->CoinsText, canvas->coinsRoll);
    Counter("Cash", g, {1.0f, 1.0f}, "cash", canvas->CashText, canvas->cashRoll);
    // Coins come in a burst of twenty, over about a second.
    canvas->coinsRoll->rollSeconds = 1.0f;
    MakeText("Planet", g, RectSpec::At({0.5f, 1.0f}, {0, -95}, {320, 80}),
             "Planet " + std::to_string(planet), 52.0f);
    ProgressBar(canvas, g);

    // The buttons that station popups fade out while they are open.
    GameObject* buttons = MakeRect("Buttons", g, RectSpec::Fill());
    canvas->GamePanelButtons = buttons->AddComponent<Animator>();
    canvas->GamePanelButtons->SetBool("Active", true);
    auto* fader = buttons->AddComponent<PanelButtonsFader>();
    fader->animator = canvas->GamePanelButtons;
    // One group on the parent lets these buttons fade together. The counters and the progress bar
    // are siblings of Buttons, so they stay outside it.
    fader->group = buttons->AddComponent<CanvasGroup>();
    Transform* b = T(buttons);

    // The panel is built before the gear so that the gear's handler can hold a reference to it.
    // Its parent is the canvas root, so it does not depend on GamePanel being active.
    GameObject* settings = SettingsPanel(canvas, r);
    Button* gear = SideButton("SettingsButton", b, 0.0f, -300, "gear", kDim);
    Ref<GameObject> settingsRef(settings);
    OnClick(gear, canvas, [settingsRef](GameCanvas& c) {
        c.ButtonPress();
        // The panel is activated first, so it is already active when OpenSettingButton runs.
        if (settingsRef) settingsRef->SetActive(true);
        c.OpenSettingButton();
    });

    Button* quest = SideButton("QuestButton", b, 0.0f, -470, "check", Rgb(0x7a4fd0));
    OnClick(quest, canvas, [](GameCanvas& c) { c.ButtonPress(); });
    canvas->QuestButton = quest->gameObject();
    Image* badge = MakeImage("QuestComplete", T(quest), RectSpec::At({1, 1}, {10, 10}, {56, 56}),
                             Rgb(0xff3b30), ImageShape::Circle);
    // The badge overlaps the button's corner, and a tap on it should still reach the button below.
    badge->raycastTarget = false;
    canvas->QuestComplete = badge->gameObject();
    // The blink loops on the badge itself, so the quest button under it keeps its size.
    canvas->QuestCompleteAnim = AddClip(badge->gameObject(), Pulse("Blink", 0.8f, 0.25f, true));
    badge->gameObject()->SetActive(false);
    // This rectangle is a placeholder for a position, centred at 70 percent of the screen height.
    canvas->QuestCompletePoint =
        MakeRect("QuestCompletePoint", r, RectSpec::At({0.5f, 0.7f}, {0, 0}, {800, 160}));

    Button* coins = SideButton("FreeCoinsButton", b, 1.0f, -300, "video", Rgb(0xe8a33a));
    MakeIcon("Coin", T(coins), RectSpec::At({1, 0}, {10, -10}, {64, 64}), "coin");
    OnClick(coins, canvas, [](GameCanvas& c) { c.CoinReward(); });

    Button* bomb = MakeButton("BombButton", b, RectSpec::At({1.0f, 0.0f}, {-40, 440}, {170, 170}),
                              Rgb(0xd8283a));
    MakeIcon("Icon", T(bomb), RectSpec::Fill(30.0f), "arrow");
    canvas->BombCount =
        MakeText("Count", T(bomb), RectSpec::At({0, 1}, {-10, 10}, {80, 70}), "0", 48.0f);
    OnClick(bomb, canvas, [](GameCanvas& c) { c.SpawnBomb(); });
    canvas->BombButton = bomb->gameObject();
    bomb->gameObject()->SetActive(false);

    // The museum button stays while the museum shows over the planet.
    Button* museum = SideButton("ShowcaseButton", r, 0.0f, -640, "star", Rgb(0x2fb8a8));
    OnClick(museum, canvas, [](GameCanvas& c) { c.Showcase(); });
    // The button's parent is the root, outside GamePanel and Buttons, so it is neither faded nor
    // hidden with them. Both of those fill the root, so y = -640 still continues the left column
    // after -300 and -470.
    canvas->ShowcaseButton = museum->gameObject();
    Image* fossilBadge = MakeImage("NewFossil", T(museum), RectSpec::At({1, 1}, {10, 10}, {56, 56}),
                                   Rgb(0xff3b30), ImageShape::Circle);
    fossilBadge->raycastTarget = false;
    canvas->NewFossil = fossilBadge->gameObject();
    // Unlike the quest badge's clip, this one is on the whole button, so the badge swells along
    // with it.
    canvas->ShowCaseAnim = AddClip(museum->gameObject(), Pulse("Nudge", 0.8f, 0.12f, true));
    fossilBadge->gameObject()->SetActive(false);

    Image* marker =
        MakeImage("UpgradeHighLight", g, RectSpec::At({0.5f, 1.0f}, {0, -465}, {360, 76}),
                  Rgb(0x4cd964, 0.95f), ImageShape::RoundedRect);
    marker->raycastTarget = false;
    MakeText("Text", T(marker), RectSpec::Fill(8.0f), "Upgrade ready!", 42.0f, Rgb(0x10301a));
    out.upgradeMarker = marker->gameObject();
    // The marker and its clip go out through LevelCanvas rather than a GameCanvas field, so the
    // caller is the one to show it.
    out.upgradeMarkerAnim = AddClip(marker->gameObject(), Pulse("Bob", 1.0f, 0.08f, true));
    marker->gameObject()->SetActive(false);

    // Planet 3 gives "First star! Planet 4 open" as long as kMaxLevel is above 3. On the last
    // planet there is no next one to name, so the text stops after the star.
    const std::string next = planet < kMaxLevel
                                 ? "First star! Planet " + std::to_string(planet + 1) + " open"
                                 : std::string("First star!");
    out.starUnlock[0] = StarBanner("FirstStar", r, next, -560);
    std::string secondStar = "Second star! +";
    // The amount is read from the tuning for this planet, so the text follows a change to the
    // tuned value.
    secondStar += std::to_string(TunedGameTuning().SecondStarCash(planet));
    secondStar += " cash";
    out.starUnlock[1] = StarBanner("SecondStar", r, secondStar, -560);
    // The star banners and the crown share the height -560. This one sits 170 lower, which leaves
    // 20 clear below a banner 150 high, so a fossil and a star can be announced together.
    out.fossilHighlight = Banner("FossilFound", r, "Fossil found!", -730);
    Image* crown =
        MakeIcon("Crown", r, RectSpec::At({0.5f, 1.0f}, {0, -560}, {180, 180}), "star", kGold);
    out.crown = crown->gameObject();
    crown->gameObject()->SetActive(false);

    GameObject* notice = MakeRect("NoAds", r, RectSpec::At({0.5f, 0.3f}, {0, 0}, {640, 140}));
    Image* box = MakeImage("Box", T(notice), RectSpec::Fill(), Rgb(0x1c2833, 0.92f),
                           ImageShape::RoundedRect);
    box->raycastTarget = false;
    Text* noAdsText =
        MakeText("Text", T(box), RectSpec::Fill(12.0f), "No video available right now", 50.0f);
    noAdsText->bestFit = true;
    noAdsText->minFontSize = 32.0f;
    box->gameObject()->SetActive(false);
    // Notice switches child 0, so Box must stay the first child of this holder. The holder itself
    // is left active, since the clip runs on it while the box is hidden.
    out.noAds = AddClip(notice, Notice(2.0f));
    // Drawn last, so no button or banner of the planet shows through the open panel.
    settings->transform().SetAsLastSibling();
    return out;
}

}  // namespace siphon
