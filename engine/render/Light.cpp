/*
 * Keeps enabled lights in the order they were enabled, so main() returns the one that has been
 * enabled longest.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace siphon {

std::vector<Light*>& Light::Enabled() {
    static std::vector<Light*> lights;
    return lights;
}

Light* Light::main() {
    return Enabled().empty() ? nullptr : Enabled().front();
}

void Light::OnEnable() {
    Enabled().push_back(this);
}

void Light::OnDisable() {
    std::erase(Enabled(), this);
}

}  // namespace siphon
