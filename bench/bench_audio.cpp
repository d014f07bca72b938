#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SynthClips.h"

namespace siphon {
namespace {

// Start-up cost of the sounds: every synthesised clip, made afresh. Target: well
// under 100 ms. The clips stay resident for the whole run: their size is reported.
void BM_SynthesiseAllClips(benchmark::State& state) {
    double bytes = 0.0;
    for (auto _ : state) {
        bytes = 0.0;
        for (std::string_view name : SynthClipNames()) {
            auto clip = SynthesiseClip(name);
            bytes += static_cast<double>(clip->samples.size() * sizeof(float));
            benchmark::DoNotOptimize(clip);
        }
    }
    state.counters["resident_MB"] = bytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond);

void BM_SynthesiseClip(benchmark::State& state, const char* name) {
    for (auto _ : state) benchmark::DoNotOptimize(SynthesiseClip(name));
}
BENCHMARK_CAPTURE(BM_SynthesiseClip, music, "music")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesiseClip, suction, "suction")->Unit(benchmark::kMillisecond);

// One 1024-frame output buffer (23 ms of sound) with music, suction, a fuse and
// a pile of overlapping one-shots: what SDL's audio thread does per callback.
void BM_MixBuffer(benchmark::State& state) {
    const int oneShots = static_cast<int>(state.range(0));
    std::shared_ptr<const AudioClip> music = SynthesiseClip("music");
    std::shared_ptr<const AudioClip> suction = SynthesiseClip("suction");
    std::shared_ptr<const AudioClip> fuse = SynthesiseClip("fuse");
    std::shared_ptr<const AudioClip> collect = SynthesiseClip("collect");
    Mixer mixer;
    std::uint32_t id = 1;
    auto start = [&](std::shared_ptr<const AudioClip> clip, bool loop, float pitch) {
        VoiceStart v;
        v.id = id;
        v.owner = id++;
        v.clip = std::move(clip);
        v.loop = loop;
        v.pitch = pitch;
        mixer.Start(v);
    };
    start(music, true, 1.0f);
    start(suction, true, 1.0f);
    start(fuse, true, 1.0f);
    for (int i = 0; i < oneShots; ++i)
        start(collect, true, 1.0f + 0.01f * i);  // loops: stay for the run
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        mixer.Mix(out.data(), 1024, 1.0f);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = mixer.activeVoices();
}
BENCHMARK(BM_MixBuffer)->Arg(0)->Arg(16)->Arg(45)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace siphon
