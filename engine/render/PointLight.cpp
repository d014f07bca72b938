/*
 * Enabled lights enter and leave a shared list through OnEnable and OnDisable, and Nearest
 * filters, sorts and cuts that list for one eye position.
 */
#include "engine/render/PointLight.h"

#include <algorithm>
#include <cmath>

namespace siphon {

std::vector<PointLight*>& PointLight::Enabled() {
    static std::vector<PointLight*> lights;
    return lights;
}

void PointLight::Nearest(Vec3 eye, std::vector<const PointLight*>& out) {
    out.clear();
    for (const PointLight* light : Enabled()) {
        const Vec3 c = light->color * light->intensity;
        if (!(light->range > 0.0f) || !std::isfinite(light->range) || !(c.r + c.g + c.b > 0.0f) ||
            !std::isfinite(c.r + c.g + c.b))
            continue;
        out.push_back(light);
    }
    // Measures to the edge of the reach, negative inside it: a light 10 away with range 8 scores 2
    // and beats one 5 away with range 1, which scores 4.
    auto gap = [eye](const PointLight* l) {
        return glm::distance(eye, l->transform().position()) - l->range;
    };
    std::stable_sort(out.begin(), out.end(),
                     [&](const PointLight* a, const PointLight* b) { return gap(a) < gap(b); });
    if (out.size() > static_cast<std::size_t>(kMaxPerFrame)) out.resize(kMaxPerFrame);
}

void PointLight::OnEnable() {
    Enabled().push_back(this);
}

void PointLight::OnDisable() {
    std::erase(Enabled(), this);
}

}  // namespace siphon
