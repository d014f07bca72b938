#pragma once
// The recipes behind the synthesised clips: mono samples at synth::kRate.
// One-shots start and end at zero; loops are seamless and start at a zero
// crossing.
#include <vector>

namespace siphon::synth {

// Interface one-shots.
std::vector<float> Click();
std::vector<float> Collect();
std::vector<float> Star();
std::vector<float> Use();
std::vector<float> Upgrade();
std::vector<float> Buy();
// Game one-shots and loops.
std::vector<float> Explosion();
std::vector<float> Suction();
std::vector<float> Fuse();
std::vector<float> Music();

}  // namespace siphon::synth
