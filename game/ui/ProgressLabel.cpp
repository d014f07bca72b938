/*
 * Writes the fill as a whole percentage after the frame's updates, with a non-finite fill read as
 * 0.
 */
#include "game/ui/ProgressLabel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace siphon {

void ProgressLabel::LateUpdate() {
    if (!fill || !label) return;
    const float amount = std::isfinite(fill->fillAmount) ? fill->fillAmount : 0.0f;
    // The small addition absorbs float error before rounding down: 49.99995 reads as 50.
    const int percent =
        static_cast<int>(std::floor(std::clamp(amount, 0.0f, 1.0f) * 100.0f + 1e-4f));
    label->text = std::to_string(percent) + "%";
}

}  // namespace siphon
