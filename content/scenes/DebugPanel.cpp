/*
 * Builds a separate canvas with the debug tools: a DEV button, a panel of cheat rows and two
 * corner tap areas. Each row's click calls a component stored on the panel, on the row's own
 * button or on the canvas. The panel starts hidden and is opened by the DEV button or by the
 * unlocker; the returned struct hands the caller the canvas, the button and the panel.
 */
#include "content/scenes/DebugPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "game/devtools/DebugCalls.h"
#include "game/devtools/DebugUnlocker.h"
#include "game/devtools/ObjDestroy.h"
#include "game/devtools/TestResources.h"
#include "game/levels/ChunkManager.h"
#include "game/worlds/Rocket.h"

namespace siphon {
namespace {

// Above the level's canvas and its settings, below the loading cover.
constexpr int kDebugSortOrder = 500;
const Color kPanel = Rgb(0x1d2733);
const Color kCheat = Rgb(0x8a3fd1);

Button* TapArea(const std::string& name, Transform* parent, Vec2 corner) {
    // Invisible, and small enough to stay clear of the counters' text.
    return MakeButton(name, parent, RectSpec::At(corner, {0, 0}, {110, 110}), Rgb(0x000000, 0.0f));
}

Button* Row(Transform* panel, int row, const std::string& label, Color color) {
    // Rows are 120 high at a pitch of 150, leaving 30 between them: row 0 is at -230 and row 6,
    // the last one used, at -230 - 900 = -1130 in a box 1320 high.
    Button* b = MakeButton("Cheat" + std::to_string(row), panel,
                           RectSpec::At({0.5f, 1.0f}, {0, -230.0f - 150.0f * row}, {640, 120}),
                           color, label, 48.0f);
    return b;
}

}  // namespace

DebugPanel BuildDebugPanel(ChunkManager& level, bool dev, Rocket* rocket) {
    DebugPanel out;
    Canvas* canvas = MakeCanvas("DebugCanvas", kDebugSortOrder);
    out.canvas = canvas->gameObject();
    Transform* root = T(canvas);

    Button* open = MakeButton("DevButton", root, RectSpec::At({0.5f, 1.0f}, {0, -25}, {150, 56}),
                              kCheat, "DEV", 36.0f);
    out.devButton = open->gameObject();
    // The dev flag decides only whether the button shows at first; the panel and tap areas are
    // built either way, so the tap code can still reveal it.
    out.devButton->SetActive(dev);

    Image* shade = MakeImage("DebugPanel", root, RectSpec::Fill(), Rgb(0x000000, 0.55f));
    out.panel = shade->gameObject();
    Image* box = MakeImage("Box", T(shade), RectSpec::At({0.5f, 0.5f}, {0, 0}, {820, 1320}), kPanel,
                           ImageShape::RoundedRect);
    Transform* p = T(box);
    MakeText("Title", p, RectSpec::At({0.5f, 1.0f}, {0, -110}, {700, 100}), "Debug tools", 70.0f);

    auto* calls = out.panel->AddComponent<DebugCalls>();
    calls->level = &level;
    Row(p, 0, "Unlock every planet", kCheat)->onClick.AddListener([calls] {
        calls->UnlockLevels();
    });
    Row(p, 1, "+10K cash", kCheat)->onClick.AddListener([calls] { calls->AddCash(); });
    Row(p, 2, "+200 coins", kCheat)->onClick.AddListener([calls] { calls->AddCoins(); });
    struct Grant {
        const char* label;
        ResousceType type;
        int value;
    };
    const Grant grants[] = {{"+1M cash", ResousceType::Cash, 1000000},
                            {"+5000 coins", ResousceType::Coin, 5000}};
    // Rows 0 to 2 are fixed above; the grants take 3 and 4, which leaves 5 and 6 for the two rows
    // after the loop. One more grant pushes those down by itself.
    int row = 3;
    for (const Grant& g : grants) {
        Button* b = Row(p, row++, g.label, kCheat);
        auto* resources = b->gameObject()->AddComponent<TestResources>();
        resources->type = g.type;
        resources->value = g.value;
        resources->level = &level;
        b->onClick.AddListener([resources] { resources->AddResource(); });
    }
    calls->rocket = rocket;
    Ref<GameObject> panelRef(out.panel);
    Row(p, row++, "Leave for the drop level", kCheat)->onClick.AddListener([calls, panelRef] {
        // Hidden before the call, so the panel is not left open over whatever BonusLevel() does
        // next.
        if (panelRef) panelRef->SetActive(false);
        calls->BonusLevel();
    });
    // Takes the panel and its button away for the rest of this level.
    auto* remover = out.canvas->AddComponent<ObjDestroy>();
    Row(p, row, "Remove debug tools", Rgb(0x5a6672))->onClick.AddListener([remover] {
        remover->DestroyObj();
    });

    Button* close =
        MakeButton("Close", p, RectSpec::At({1.0f, 1.0f}, {-30, -30}, {120, 120}), Rgb(0x5a6672));
    MakeIcon("Icon", T(close), RectSpec::Fill(24.0f), "close");
    // The open and close handlers hold plain pointers, which relies on the buttons and the panel
    // living and going together under the one canvas.
    GameObject* panel = out.panel;
    close->onClick.AddListener([panel] { panel->SetActive(false); });
    open->onClick.AddListener([panel] { panel->SetActive(true); });
    out.panel->SetActive(false);

    // The tap code: top-left taps "0", top-right "1".
    auto* unlocker = out.canvas->AddComponent<DebugUnlocker>();
    TapArea("TapZero", root, {0.0f, 1.0f})->onClick.AddListener([unlocker] {
        unlocker->PointZero();
    });
    TapArea("TapOne", root, {1.0f, 1.0f})->onClick.AddListener([unlocker] {
        unlocker->PointOne();
    });
    GameObject* devButton = out.devButton;
    // Reveals the button as well as the panel, so once unlocked the panel can be closed and opened
    // again without the code. The unlocker sits on the canvas, not on the panel, which is inactive
    // while the code is first tapped.
    unlocker->unlocked.AddListener([devButton, panel] {
        devButton->SetActive(true);
        panel->SetActive(true);
    });
    return out;
}

}  // namespace siphon
