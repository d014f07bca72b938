// What the payoff effects cost a frame: the canvas's bills curving into the
// cash counter (as many as may fly at once) and a coin burst homing into the
// coin counter, with both counters rolling, drawn as the window draws them.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <memory>

#include "bench/bench_ui_screen.h"
#include "content/scenes/CashFlightLayout.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/CoinBurst.h"
#include "game/ui/CounterFlight.h"
#include "game/ui/CounterRoll.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/UICoin.h"

namespace siphon {
namespace {

struct RewardScreen {
    // Declared first so that it exists before the screen and before any object the constructor
    // makes, and is destroyed last.
    Application app;
    bench::UiScreen screen;
    CounterFlight* flight = nullptr;
    CoinBurst* burst = nullptr;
    CounterRoll* cash = nullptr;
    // Running total shown on the cash counter; it only grows, so every bill gives the roll a new
    // number.
    int paid = 0;

    RewardScreen() {
        Canvas* root = MakeCanvas("GameCanvas", 0);
        auto* canvas = root->gameObject()->AddComponent<GameCanvas>();
        Transform* r = &root->gameObject()->transform();
        // Both counters get the same build: a pill holding the amount, the gain label and the roll
        // that drives them. Cash is anchored at the right edge (x = 1), coins at the left (x = 0).
        for (bool isCash : {true, false}) {
            Image* pill =
                MakeImage(isCash ? "Cash" : "Coins", r,
                          RectSpec::At({isCash ? 1.0f : 0.0f, 1.0f}, {0, -40}, {330, 110}),
                          colors::kWhite, ImageShape::RoundedRect);
            Text* amount = MakeText("Amount", T(pill), RectSpec::Fill(), "0", 64.0f);
            Text* gain =
                MakeText("Gain", T(pill), RectSpec::At({1, 0}, {0, -6}, {170, 70}), "+0", 56.0f);
            gain->gameObject()->SetActive(false);
            auto* roll = pill->gameObject()->AddComponent<CounterRoll>();
            roll->label = amount;
            roll->pop = gain;
            (isCash ? canvas->CashText : canvas->CoinsText) = amount;
            (isCash ? canvas->cashRoll : canvas->coinsRoll) = roll;
            if (isCash) cash = roll;
        }
        // Called after the loop, when the canvas already has its texts and rolls.
        flight = BuildCashFlight(*canvas);
        GameObject* node = MakeRect("CoinBurst", r, RectSpec::At({0.5f, 0.5f}, {0, 0}, {10, 10}));
        burst = node->AddComponent<CoinBurst>();
        burst->coin = Template("UICoin", [](GameObject& coin) {
            coin.AddComponent<RectTransform>()->sizeDelta = Vec2(76.0f);
            AddImage(&coin, colors::kWhite)->SetIcon("coin");
            coin.AddComponent<UICoin>();
        });
        // The amount text was made as a child of its pill, so its parent's rect is the whole pill:
        // coins home on that, not on the digits.
        burst->target =
            canvas->CoinsText->transform().parent()->gameObject()->GetComponent<RectTransform>();
        burst->counter = canvas->coinsRoll;
        canvas->ShowCash(0);
        canvas->ShowCoins(0);
        // One frame passes here, outside the measured loop.
        app.StepFrames(1);
    }

    // Keeps the sky full: every bill that lands pays and another leaves the pile.
    void Refill() {
        // Tops the flight up to its limit, so the number launched per frame equals the number that
        // landed. Each launch adds 5 to the total: three bills from zero show 5, 10 and 15.
        while (flight->flying() < CounterFlight::kMaxFlying) {
            flight->BillFlies({150.0f, 300.0f}, 0.6f);
            cash->Show(paid += 5);
        }
        // A new burst waits until the node has no children left, so bursts follow one another
        // instead of piling up.
        if (burst->gameObject()->transform().childCount() == 0) burst->Spawn();
    }
};

// Each iteration covers the whole frame: launching, game logic, and building the draw lists.
// Nothing is sent to a GPU here, so the time is CPU work alone.
void BM_RewardEffectsFrame(benchmark::State& state) {
    RewardScreen screen;
    CanvasDrawer drawer;
    for (auto _ : state) {
        screen.Refill();
        screen.app.StepFrames(1);
        // The canvas is drawn between NewFrame and Render, since ImGui accepts draw commands only
        // there, and the draw data read below is valid only after Render.
        ImGui::NewFrame();
        drawer.DrawAll(ImGui::GetForegroundDrawList());
        ImGui::Render();
        benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
    }
    // Read after the last step with no refill, so it can be below the limit if bills landed in
    // that frame.
    state.counters["bills"] = screen.flight->flying();
}
BENCHMARK(BM_RewardEffectsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace siphon
