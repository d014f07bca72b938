#pragma once
// Vibration. Phones play a short light tick; a desktop has no motor, so it
// counts the requests and logs them at debug level.
namespace siphon {

class Haptics {
  public:
    static void LightImpact();
    /// Light impacts requested since start (or the last Reset).
    static int lightImpactCount() { return lightImpacts_; }
    static void Reset() { lightImpacts_ = 0; }

  private:
    static inline int lightImpacts_ = 0;
};

}  // namespace siphon
