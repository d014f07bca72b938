/*
 * Keeps the list of enabled lines and turns their points into world space on request. The stored
 * points are never changed by that; callers get a new vector.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace siphon {

std::vector<LineRenderer*>& LineRenderer::Enabled() {
    static std::vector<LineRenderer*> lines;
    return lines;
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount()) {
        // With three points, index 3 is reported as outside 0..2.
        Log::Warn("LineRenderer on '{}': point {} is outside 0..{}", gameObject()->name, index,
                  positionCount() - 1);
        return;
    }
    positions[static_cast<std::size_t>(index)] = position;
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vec3> out;
    out.reserve(positions.size());
    const Mat4& m = transform().localToWorldMatrix();
    // The w of 1 makes the object's translation apply to the point.
    for (const Vec3& p : positions) out.push_back(Vec3(m * Vec4(p, 1.0f)));
    return out;
}

void LineRenderer::OnEnable() {
    Enabled().push_back(this);
}

void LineRenderer::OnDisable() {
    std::erase(Enabled(), this);
}

}  // namespace siphon
