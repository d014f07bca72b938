/*
 * Records a light impact as a counter increment and a debug line.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Log.h"

namespace siphon {

void Haptics::LightImpact() {
    ++lightImpacts_;
    Log::Debug("Haptics: light impact");
}

}  // namespace siphon
