#pragma once
// A perspective camera. Its math (screen points, rays, matrices) works in
// headless runs too, where the screen size is the --size value.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace siphon {

enum class CameraClear {
    Sky,         ///< vertical gradient from skyBottomColor to skyTopColor
    SolidColor,  ///< backgroundColor
    DepthOnly,   ///< keeps what earlier cameras drew
};

class Camera : public Behaviour {
  public:
    float fieldOfView = 60.0f;     ///< degrees, vertical
    float nearClipPlane = 0.3f;    ///< units
    float farClipPlane = 1000.0f;  ///< units
    CameraClear clearFlags = CameraClear::SolidColor;
    Vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    Vec4 skyTopColor{0.35f, 0.62f, 0.92f, 1.0f};
    Vec4 skyBottomColor{0.85f, 0.93f, 1.0f, 1.0f};
    float depth = 0.0f;               ///< cameras draw in increasing depth
    std::uint32_t cullingMask = ~0u;  ///< layers this camera draws

    /// The first enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();
    /// Enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& allCameras() { return Enabled(); }

    /// Width over height of the screen.
    float aspect() const;
    Mat4 worldToCameraMatrix() const;
    /// Left-handed, depth -1..1 (OpenGL clip space).
    Mat4 projectionMatrix() const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    /// Pixels from the bottom-left corner in x and y; z is the distance in
    /// front of the camera along its view axis (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The inverse: x, y in pixels, z the distance in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// From the near plane through the screen point.
    Ray ScreenPointToRay(Vec2 screen) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    static std::vector<Camera*>& Enabled();
};

}  // namespace siphon
