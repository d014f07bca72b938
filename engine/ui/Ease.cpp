/*
 * Clamps time to 0..1 and maps it through one polynomial per curve, with u = 1 - t measuring the
 * distance to the end.
 */
#include "engine/ui/Ease.h"

#include <algorithm>

namespace siphon {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::InOutQuad:
            // The halves meet at t = 0.5, where both formulas give 0.5, so there is no jump.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        case Ease::OutBack: {
            // Overshoots by about 10 % before settling, for pop-in panels.
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            float v = t - 1.0f;
            // At t = 0, v is -1 and the sum is 1 - c3 + c1 = 0.
            return 1.0f + c3 * v * v * v + c1 * v * v;
        }
    }
    return t;
}

}  // namespace siphon
