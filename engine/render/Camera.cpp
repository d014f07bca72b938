/*
 * Keeps the list of enabled cameras and converts between world space and screen pixels for a
 * perspective view. OnEnable and OnDisable maintain the list that main searches.
 * WorldToScreenPoint goes through the view and projection matrices, while ScreenToWorldPoint
 * rebuilds the view-space point from the field of view; both use the same clamped angle and
 * aspect.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace siphon {

std::vector<Camera*>& Camera::Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

Camera* Camera::main() {
    for (Camera* c : Enabled())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return Enabled().empty() ? nullptr : Enabled().front();
}

void Camera::OnEnable() {
    Enabled().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

float Camera::aspect() const {
    return static_cast<float>(std::max(1, Screen::width)) /
           static_cast<float>(std::max(1, Screen::height));
}

Mat4 Camera::worldToCameraMatrix() const {
    // The inverse of the camera's pose without scale, so a scaled parent never skews the view.
    const Transform& t = transform();
    // For a unit quaternion the conjugate is the inverse. The translation applies first, then the
    // rotation.
    return glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(Mat4(1.0f), -t.position());
}

Mat4 Camera::projectionMatrix() const {
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeps far beyond near so the depth range is not zero: near 10 with far 5 gives a far plane
    // of 10.01.
    float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    float fov = std::clamp(fieldOfView, 0.1f, 179.0f) * kDeg2Rad;
    return glm::perspectiveLH_NO(fov, aspect(), nearPlane, farPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec4 view = worldToCameraMatrix() * Vec4(world, 1.0f);
    Vec4 clip = projectionMatrix() * view;
    // w equals the view depth; at the camera's own plane the point has no screen position.
    float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    Vec2 ndc = Vec2(clip) / w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(Screen::width),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(Screen::height), view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    float ndcX = screen.x / static_cast<float>(std::max(1, Screen::width)) * 2.0f - 1.0f;
    float ndcY = screen.y / static_cast<float>(std::max(1, Screen::height)) * 2.0f - 1.0f;
    float tanHalf = std::tan(std::clamp(fieldOfView, 0.1f, 179.0f) * kDeg2Rad * 0.5f);
    // The visible half height at depth z is z * tan(fov / 2): 60 degrees at z 10 gives about 5.77
    // units, reached at ndcY 1.
    Vec3 view{ndcX * screen.z * tanHalf * aspect(), ndcY * screen.z * tanHalf, screen.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * view;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Vec3 nearPoint = ScreenToWorldPoint(Vec3(screen, nearClipPlane));
    // A second point on the same pixel, one unit deeper, gives the ray its direction.
    Vec3 farPoint = ScreenToWorldPoint(Vec3(screen, nearClipPlane + 1.0f));
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace siphon
