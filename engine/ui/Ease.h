#pragma once
// Easing curves: t in 0..1 to progress, 0 at the start and 1 at the end.
namespace siphon {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack };

float Evaluate(Ease ease, float t);

}  // namespace siphon
