#pragma once
// A directional light (the sun): it shines along its transform's forward axis.
// The renderer uses the first enabled light.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace siphon {

class Light : public Behaviour {
  public:
    Vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;

    Vec3 direction() const { return transform().forward(); }
    /// The light the renderer uses, or nullptr.
    static Light* main();

    void OnEnable() override;
    void OnDisable() override;

  private:
    static std::vector<Light*>& Enabled();
};

}  // namespace siphon
