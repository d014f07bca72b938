/*
 * Converts between Euler angles and quaternions, builds look rotations, and moves or smooths
 * values towards a target. EulerToQuat and QuatToEuler must agree on the order Ry * Rx * Rz, or a
 * round trip would change the rotation. The angle and vector forms of SmoothDamp reduce to the
 * scalar one, and the caller keeps the velocity from one call to the next.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace siphon {

Quat EulerToQuat(Vec3 degrees) {
    Quat qx = glm::angleAxis(degrees.x * kDeg2Rad, kRight);
    Quat qy = glm::angleAxis(degrees.y * kDeg2Rad, kUp);
    Quat qz = glm::angleAxis(degrees.z * kDeg2Rad, kForward);
    return glm::normalize(qy * qx * qz);
}

static float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // Adding 360 to a tiny negative remainder such as -0.000001 rounds to exactly 360 in a float;
    // this brings it back to 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

Vec3 QuatToEuler(Quat q) {
    q = glm::normalize(q);
    // Matrix of R = Ry * Rx * Rz; element (1,2) is -sin(x).
    glm::mat3 m = glm::mat3_cast(q);
    // glm is column-major: m[col][row].
    float m12 = m[2][1];
    // Rounding can push the element just past 1, where asin returns NaN.
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // The limit is reached at about 89.2 degrees of pitch. Beyond it cos(x), a factor of both
    // arguments in each atan2 here, is close to zero, and y and z turn about nearly the same axis.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold all yaw into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(x * kRad2Deg), WrapDegrees(y * kRad2Deg), WrapDegrees(z * kRad2Deg)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return Identity();
    Vec3 f = forward / len;
    // The order matters: up x forward gives +x in this frame, and swapping them would mirror the
    // result.
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along up: any right axis will do.
        r = glm::cross(std::fabs(f.z) < 0.9f ? kForward : kRight, f);
    }
    r = glm::normalize(r);
    // Already unit length, as f and r are perpendicular unit vectors.
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

float DeltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    // From 350 to 10 the remainder is -340, which becomes 20. A half turn comes out as 180, never
    // -180.
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // A step that would reach or pass the target lands on it exactly. The second test prevents a
    // division by zero when the points coincide and maxDelta is negative.
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x). For x >= 0 it stays between 0 and 1, so a long frame damps more
    // instead of blowing up.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    // Shifts the working target to match the clamped distance, which limits the speed; the real
    // target stays in original for the overshoot test.
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never overshoot the target.
    if ((original - current > 0.0f) == (out > original)) {
        out = original;
        velocity = deltaTime > 0.0f ? (out - original) / deltaTime : 0.0f;
    }
    return out;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed) {
    // Picks the equivalent angle nearest to current: from 350 towards 10 it aims at 370, so
    // results can leave [0, 360).
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    Vec3 out;
    for (int i = 0; i < 3; ++i)
        out[i] = SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
    return out;
}

}  // namespace siphon
