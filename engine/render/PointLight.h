#pragma once
// A small light that shines from a point in every direction and fades out to
// nothing at `range` (a lamp on a model). The renderer lights each frame with
// the few point lights nearest the camera that reach what it sees; they add to
// the sun on lit surfaces, worked out per vertex so they cost almost nothing.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace siphon {

class PointLight : public Behaviour {
  public:
    Vec3 color{1.0f};
    float intensity = 1.0f;  ///< at the light itself; it falls off smoothly to 0 at `range`
    float range = 4.0f;      ///< m

    /// At most this many point lights light one frame.
    static constexpr int kMaxPerFrame = 4;

    /// The enabled lights, in the order they were enabled.
    static const std::vector<PointLight*>& enabled() { return Enabled(); }
    /// The lights of a frame seen from `eye`: at most kMaxPerFrame, those whose
    /// reach comes nearest to it first; lights that light nothing are left out.
    static void Nearest(Vec3 eye, std::vector<const PointLight*>& out);

    void OnEnable() override;
    void OnDisable() override;

  private:
    static std::vector<PointLight*>& Enabled();
};

}  // namespace siphon
