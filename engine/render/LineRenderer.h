#pragma once
// A polyline drawn as camera-facing strips (the vacuum's suction line).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace siphon {

class LineRenderer : public Behaviour {
  public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;  ///< false: positions are in the object's local space
    float startWidth = 0.1f;    ///< units, at the first point
    float endWidth = 0.1f;      ///< units, at the last point
    Vec4 startColor{1.0f};
    Vec4 endColor{1.0f};

    int positionCount() const { return static_cast<int>(positions.size()); }
    /// Ignored (no crash) for an index outside 0..positionCount-1.
    void SetPosition(int index, Vec3 position);
    /// The points in world space.
    std::vector<Vec3> WorldPositions() const;

    static const std::vector<LineRenderer*>& enabledLines() { return Enabled(); }

    void OnEnable() override;
    void OnDisable() override;

  private:
    static std::vector<LineRenderer*>& Enabled();
};

}  // namespace siphon
