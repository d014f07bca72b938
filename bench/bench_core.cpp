// What one frame of per-component calls costs.
#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace siphon {
namespace {

struct Spinner : Behaviour {
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

// 10,000 components on 1,000 objects; items are components, so the reported
// rate reads as the per-component cost of one frame.
void BM_UpdateDispatch(benchmark::State& state) {
    Application app;
    const int components = static_cast<int>(state.range(0));
    for (int i = 0; i < components / 10; ++i) {
        GameObject* go = GameObject::Create("Spinner");
        for (int k = 0; k < 10; ++k) go->AddComponent<Spinner>();
    }
    app.Step(Application::kHeadlessFrameTime);
    for (auto _ : state) app.Step(Application::kHeadlessFrameTime);
    state.SetItemsProcessed(state.iterations() * components);
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(components),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace siphon
