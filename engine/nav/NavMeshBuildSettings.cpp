/*
 * Checks build settings field by field and replaces bad values with the defaults, logging each
 * replacement. Sanitized works on a copy, so the caller's settings stay as they were.
 */
#include "engine/nav/NavMeshBuildSettings.h"

#include <cmath>

#include "engine/core/Log.h"

namespace siphon {
namespace {

// A value out of range is more likely garbage than a near miss: use the default.
void Fix(float& value, float lo, float hi, float fallback, const char* name) {
    // Both bounds are allowed. NaN and infinity fail the first test and get the fallback like
    // other bad values.
    if (std::isfinite(value) && value >= lo && value <= hi) return;
    Log::Warn("Navigation settings: {} = {} is out of range [{}, {}], using {}", name, value, lo,
              hi, fallback);
    value = fallback;
}

}  // namespace

NavMeshBuildSettings NavMeshBuildSettings::Sanitized() const {
    const NavMeshBuildSettings d;
    NavMeshBuildSettings s = *this;
    Fix(s.cellSize, 0.02f, 10.0f, d.cellSize, "cellSize");
    // Must be settled before agentHeight, whose lower bound is computed from it. With cellHeight 1
    // that bound is 3, so a height of 2 is refused and its fallback becomes max(2, 3) = 3 instead
    // of the plain default.
    Fix(s.cellHeight, 0.02f, 10.0f, d.cellHeight, "cellHeight");
    Fix(s.agentRadius, 0.0f, 50.0f, d.agentRadius, "agentRadius");
    // Recast needs a few cells of clearance to tell a floor from a ceiling.
    Fix(s.agentHeight, 3.0f * s.cellHeight, 100.0f, std::fmax(d.agentHeight, 3.0f * s.cellHeight),
        "agentHeight");
    Fix(s.agentMaxClimb, 0.0f, 50.0f, d.agentMaxClimb, "agentMaxClimb");
    Fix(s.agentMaxSlope, 0.0f, 89.0f, d.agentMaxSlope, "agentMaxSlope");
    // An integer, so it does not go through Fix, but the rule is the same: 600 becomes the default
    // 64, not the limit 512.
    if (s.tileSize < 16 || s.tileSize > 512) {
        Log::Warn("Navigation settings: tileSize = {} is out of range [16, 512], using {}",
                  s.tileSize, d.tileSize);
        s.tileSize = d.tileSize;
    }
    Fix(s.minRegionArea, 0.0f, 1e6f, d.minRegionArea, "minRegionArea");
    Fix(s.mergeRegionArea, 0.0f, 1e6f, d.mergeRegionArea, "mergeRegionArea");
    Fix(s.maxEdgeLength, 0.0f, 1e4f, d.maxEdgeLength, "maxEdgeLength");
    Fix(s.maxEdgeError, 0.1f, 100.0f, d.maxEdgeError, "maxEdgeError");
    Fix(s.detailSampleDistance, 0.0f, 1e4f, d.detailSampleDistance, "detailSampleDistance");
    Fix(s.detailSampleMaxError, 0.0f, 1e4f, d.detailSampleMaxError, "detailSampleMaxError");
    return s;
}

}  // namespace siphon
