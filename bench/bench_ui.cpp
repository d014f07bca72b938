/*
 * Measures two costs of a large canvas UI without a window: turning it into ImGui draw data and
 * finding what lies under a touch. Each benchmark builds its own ShopScreen, whose constructor
 * creates the object tree and steps one frame, so set-up stays out of the timed loops. The tree is
 * then left as it is, and every iteration repeats the same work.
 */
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <memory>

#include "bench/bench_ui_screen.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace siphon {
namespace {

// With anchors and pivot all at zero, `corner` is the distance from the parent's zero corner to
// the child's, whatever the size of either. Every position in ShopScreen relies on that.
RectTransform* Box(GameObject* parent, const char* name, Vec2 corner, Vec2 size) {
    GameObject* go = GameObject::Create(name, &parent->transform());
    auto* rect = go->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = Vec2(0.0f);
    rect->anchoredPosition = corner;
    rect->sizeDelta = size;
    return rect;
}

// A level screen with the shop open: a HUD of counters and a scrolling list of
// 60 entries (panel, icon, name, price and a buy button each), about 400 objects.
struct ShopScreen {
    // Members are built in this order and destroyed in reverse: both exist before the
    // constructor's body creates objects, and the ImGui context goes before the application.
    Application app;
    bench::UiScreen screen;
    ShopScreen() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        for (int i = 0; i < 4; ++i) {
            // The counters start at x 40, 300, 560 and 820; each is 240 wide, which leaves gaps of
            // 20.
            RectTransform* counter = Box(canvas, "Counter", {40.0f + 260.0f * i, 1780}, {240, 100});
            counter->gameObject()->AddComponent<Image>()->shape = ImageShape::RoundedRect;
            auto* label = Box(counter->gameObject(), "Value", {90, 0}, {150, 100})
                              ->gameObject()
                              ->AddComponent<Text>();
            label->text = "12.5K";
        }
        RectTransform* view = Box(canvas, "List", {60, 200}, {960, 1400});
        auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        // The content is 8000 tall in a view of 1400, so an offset of 1400 - 8000 = -6600 brings
        // the two top edges together: the list starts scrolled to its top.
        RectTransform* content = Box(view->gameObject(), "Content", {0, -6600}, {960, 8000});
        scroll->content = content;
        for (int i = 0; i < 60; ++i) {
            // Entries are laid out from the top down. Entry 0 spans y 7870 to 7990 and entry 59
            // starts at 200; the step of 130 leaves 10 between entries 120 tall.
            RectTransform* entry =
                Box(content->gameObject(), "Entry", {0, 8000.0f - 130.0f * (i + 1)}, {960, 120});
            entry->gameObject()->AddComponent<Image>()->shape = ImageShape::RoundedRect;
            Box(entry->gameObject(), "Icon", {10, 10}, {100, 100})
                ->gameObject()
                ->AddComponent<Image>()
                ->SetIcon(i % 2 ? "gem" : "star");
            Box(entry->gameObject(), "Name", {130, 0}, {400, 120})
                ->gameObject()
                ->AddComponent<Text>()
                ->text = "Vacuum Mk II";
            RectTransform* buy = Box(entry->gameObject(), "Buy", {700, 10}, {240, 100});
            buy->gameObject()->AddComponent<Image>();
            buy->gameObject()->AddComponent<Button>();
            Box(buy->gameObject(), "Price", {0, 0}, {240, 100})
                ->gameObject()
                ->AddComponent<Text>()
                ->text = "80";
        }
        app.StepFrames(1);
    }
};

void BM_CanvasDrawShopScreen(benchmark::State& state) {
    ShopScreen screen;
    CanvasDrawer drawer;
    for (auto _ : state) {
        ImGui::NewFrame();
        // The order is fixed by ImGui: the foreground list can be filled only after NewFrame, and
        // GetDrawData is valid only after Render.
        drawer.DrawAll(ImGui::GetForegroundDrawList());
        ImGui::Render();
        benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
    }
}
BENCHMARK(BM_CanvasDrawShopScreen)->Unit(benchmark::kMicrosecond);

// What every touch that begins or ends costs: one walk of the whole UI.
void BM_EventSystemRaycast(benchmark::State& state) {
    ShopScreen screen;
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::Raycast({400, 500}).object);
}
BENCHMARK(BM_EventSystemRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace siphon
