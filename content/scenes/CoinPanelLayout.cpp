/*
 * Builds the coin panel as a dimmed full-screen shade with a box inside, plus two things that sit
 * beside it on the canvas: a closing notice and a coin burst. The parts are stored in the panel's
 * component, and the two buttons call its Multiply() and Miss(). The panel and the notice start
 * hidden. The canvas's coin text and coinsRoll are read while building, so they must be set before
 * the call if the burst is to have them.
 */
#include "content/scenes/CoinPanelLayout.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/CoinBurst.h"
#include "game/ui/CoinPanel.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/UICoin.h"

namespace siphon {
namespace {

const Color kGold = Rgb(0xffd34d);
const Color kVideo = Rgb(0xe8a33a);
const Color kDim = Rgb(0x5a6672);

Transform* Tr(GameObject* object) {
    return &object->transform();
}

// The strip: one slot per multiplier, top to bottom in the order the window
// shows them as the strip moves up (1 at rest, then 2, 3, 4 and 1 again, so
// the end of a cycle looks exactly like its start).
void Strip(CoinPanel* panel, Transform* parent) {
    // The strip's height and labels follow from this array; its last value must equal its first.
    constexpr int kValues[] = {1, 2, 3, 4, 1};
    const float slot = CoinPanel::kSlot;
    // The frame is 28 taller than a slot and the window is inset 14 on each side, so the window is
    // exactly one slot high and shows one label at rest. Its width works out the same way: 360 -
    // 28 = 332, the strip's own width.
    Image* frame =
        MakeImage("SpinFrame", parent, RectSpec::At({0.5f, 1.0f}, {0, -330}, {360, slot + 28}),
                  kGold, ImageShape::RoundedRect);
    // A scroll view that never scrolls: it only clips the strip to its window.
    Image* window = MakeImage("Window", Tr(frame->gameObject()), RectSpec::Fill(14.0f),
                              Rgb(0x10181f), ImageShape::Rect);
    auto* clip = window->gameObject()->AddComponent<ScrollRect>();
    clip->horizontal = false;
    clip->vertical = false;
    GameObject* strip = MakeRect(
        "Spin", Tr(window->gameObject()),
        {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, 0}, {332, slot * std::size(kValues)}});
    // Label k hangs k slots below the strip's top, so raising the strip by k slots brings it into
    // the window: 2 slots for x3.
    for (size_t k = 0; k < std::size(kValues); ++k) {
        std::string text = "x";  // appended: g++ 12 warns falsely about "x" + number
        text += std::to_string(kValues[k]);
        Text* label =
            MakeText(text, Tr(strip), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -slot * k}, {0, slot}}, text,
                     92.0f, kGold);
        label->outline.enabled = true;
        label->outline.color = Rgb(0x5a3a00);
    }
    panel->Spin = strip->GetComponent<RectTransform>();
}

// Folds the panel away before it closes.
AnimationClip Fold() {
    // The box shrinks slowly at first and faster towards the end: at 0.25 s u is 0.5 and the scale
    // 0.75, at 0.5 s it is 0. The clamp keeps a late t from turning the scale negative.
    constexpr float kLength = 0.5f;
    return {"Fold", kLength, false, [](GameObject& o, float t) {
                const float u = std::clamp(t / kLength, 0.0f, 1.0f);
                const float s = 1.0f - u * u;
                o.transform().SetLocalScale(Vec3(s, s, 1.0f));
            }};
}

// A notice shown for a few seconds once the panel has closed, under the crown.
GameObject* ClosedNotice(Transform* parent) {
    constexpr float kLength = 3.0f;
    Image* banner =
        MakeImage("PlanetComplete", parent, RectSpec::At({0.5f, 1.0f}, {0, -760}, {680, 150}),
                  Rgb(0x1c2833, 0.92f), ImageShape::RoundedRect);
    banner->raycastTarget = false;
    Text* label = MakeText("Text", Tr(banner->gameObject()), RectSpec::Fill(16.0f),
                           "Planet complete! On to the rocket", 60.0f, kGold);
    label->wrap = false;
    label->bestFit = true;
    label->minFontSize = 34.0f;
    auto* notice = banner->gameObject()->AddComponent<Animation>();
    // The clip moves nothing: it serves as a timer that switches its own object off at 3 s. With
    // playOnEnable, making the banner active is all it takes to show it for that time.
    notice->AddClip({"Notice", kLength, false, [kLength](GameObject& o, float t) {
                         if (t >= kLength) o.SetActive(false);
                     }});
    notice->playOnEnable = true;
    banner->gameObject()->SetActive(false);
    return banner->gameObject();
}

Template CoinTemplate() {
    return Template("UICoin", [](GameObject& root) {
        auto* rect = root.AddComponent<RectTransform>();
        rect->sizeDelta = Vec2(76.0f);
        Image* image = AddImage(&root, colors::kWhite);
        image->SetIcon("coin");
        image->raycastTarget = false;
        root.AddComponent<UICoin>();
    });
}

void Burst(GameCanvas& canvas, Transform* parent) {
    GameObject* node = MakeRect("CoinBurst", parent, RectSpec::At({0.5f, 0.5f}, {0, 0}, {10, 10}));
    auto* burst = node->AddComponent<CoinBurst>();
    burst->coin = CoinTemplate();
    // Coins head for the parent that holds the counter's text; without a text or a parent no
    // target is assigned.
    if (canvas.CoinsText)
        if (Transform* pill = canvas.CoinsText->transform().parent())
            burst->target = pill->gameObject()->GetComponent<RectTransform>();
    burst->counter = canvas.coinsRoll;
    canvas.coinBurst = burst;
}

}  // namespace

CoinPanel* BuildCoinPanel(GameCanvas& canvas, Behaviour& wallet, GameObject* joystick) {
    Transform* root = &canvas.transform();
    // The shade takes every touch while the panel is open.
    Image* shade = MakeImage("CoinPanel", root, RectSpec::Fill(), Rgb(0x000000, 0.6f));
    auto* panel = shade->gameObject()->AddComponent<CoinPanel>();
    panel->wallet = &wallet;
    panel->joystick = joystick;
    canvas.CoinPanel = shade->gameObject();

    Image* box =
        MakeImage("Panel", Tr(shade->gameObject()), RectSpec::At({0.5f, 0.5f}, {0, 0}, {880, 1120}),
                  Rgb(0x22313f), ImageShape::RoundedRect);
    Transform* b = Tr(box->gameObject());
    // The animation sits on the box, so folding scales the box and its contents while the shade
    // keeps its full size.
    panel->foldAway = box->gameObject()->AddComponent<Animation>();
    panel->foldAway->AddClip(Fold());
    MakeText("Title", b, RectSpec::At({0.5f, 1.0f}, {0, -60}, {760, 110}), "Planet complete!",
             78.0f, kGold);
    // The middle star is larger, 130 against 105, and 15 units higher; the x offsets come out as
    // -130, 0 and 130.
    for (int k = 0; k < 3; ++k)
        MakeIcon("Star" + std::to_string(k + 1), b,
                 RectSpec::At({0.5f, 1.0f}, {(k - 1) * 130.0f, k == 1 ? -170.0f : -185.0f},
                              {k == 1 ? 130.0f : 105.0f, k == 1 ? 130.0f : 105.0f}),
                 "star");
    Strip(panel, b);

    GameObject* prize = MakeRect("Prize", b, RectSpec::At({0.5f, 1.0f}, {0, -500}, {380, 150}));
    MakeIcon("Coin", Tr(prize), {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0}, {120, 120}}, "coin");
    panel->MRewardText = MakeText("Amount", Tr(prize),
                                  {{0, 0}, {1, 1}, {0.5f, 0.5f}, {70, 0}, {-160, 0}}, "2", 110.0f);
    panel->MRewardText->alignment = HorizontalAlign::Left;

    // Both buttons share one parent, so they can be shown or hidden together through this one
    // object.
    GameObject* buttons = MakeRect("Buttons", b, RectSpec::Fill());
    panel->Buttons = buttons;
    Button* multiply = MakeButton("Multiply", Tr(buttons),
                                  RectSpec::At({0.5f, 0.0f}, {0, 300}, {660, 150}), kVideo);
    MakeIcon("Video", Tr(multiply->gameObject()),
             {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, {100, 100}}, "video");
    MakeText("Label", Tr(multiply->gameObject()),
             {{0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-140, 0}}, "Multiply", 64.0f);
    Button* take =
        MakeButton("Claim", Tr(buttons), RectSpec::At({0.5f, 0.0f}, {0, 120}, {520, 120}), kDim);
    MakeText("Label", Tr(take->gameObject()), {{0, 0}, {0.7f, 1}, {0.5f, 0.5f}, {20, 0}, {-20, 0}},
             "Claim", 54.0f);
    panel->RewardText =
        MakeText("Amount", Tr(take->gameObject()),
                 {{0.7f, 0}, {1, 1}, {0.5f, 0.5f}, {-30, 0}, {-20, 0}}, "2", 54.0f, kGold);
    Ref<CoinPanel> ref(panel);
    multiply->onClick.AddListener([ref] {
        if (ref) ref->Multiply();
    });
    take->onClick.AddListener([ref] {
        if (ref) ref->Miss();
    });

    // The notice hangs from the canvas root, not the shade: as a child of the shade it would
    // vanish with it when the panel closes.
    panel->GTM = ClosedNotice(root);
    shade->gameObject()->SetActive(false);
    // The burst flies over everything, the open panel included.
    Burst(canvas, root);
    // Burst() has just stored its component in canvas.coinBurst, so this line must come after it.
    panel->coinBurst = canvas.coinBurst;
    return panel;
}

}  // namespace siphon
