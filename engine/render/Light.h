#pragma once
// A directional light (the sun): it shines along its transform's forward axis.
// The renderer uses the first enabled light; a scene without one gets a
// default sun from above and behind the camera's usual view, so it never
// renders as flat ambient.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace siphon {

class Light : public Behaviour {
  public:
    Vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 0.8f;  ///< with the default ambient light, faces lit head-on reach about 1.2

    /// Direction and light (colour times intensity) of the default sun.
    static constexpr Vec3 kDefaultDirection{0.38f, -0.77f, 0.51f};
    static constexpr Vec3 kDefaultLight{0.8f, 0.77f, 0.72f};

    Vec3 direction() const { return transform().forward(); }
    /// The light the renderer uses, or nullptr.
    static Light* main();

    void OnEnable() override;
    void OnDisable() override;

  private:
    static std::vector<Light*>& Enabled();
};

}  // namespace siphon
