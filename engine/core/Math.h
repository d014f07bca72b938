#pragma once
// Math types and the engine's axis conventions: y is up, +z is forward and
// +x is right (a left-handed frame, as most game editors use). Euler angles
// are in degrees and apply z, then x, then y.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace siphon {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

/// A half-line: camera picking rays and physics ray casts share it.
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  ///< unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

inline Quat Identity() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}
/// Rotation from Euler angles in degrees (z first, then x, then y).
Quat EulerToQuat(Vec3 degrees);
/// Euler angles in degrees, each in [0, 360).
Vec3 QuatToEuler(Quat q);
Quat AngleAxis(float degrees, Vec3 axis);
/// Rotation whose forward (+z) points along `forward` with `up` as close to up as possible.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
/// Shortest signed difference b - a in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
float Clamp01(float v);
float Lerp(float a, float b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
/// Critically damped smoothing towards target, as editors' SmoothDamp does.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed = 1e30f);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = 1e30f);

}  // namespace siphon
