/*
 * Copies the settings onto the model anew in each Update, looking up the renderers and the lamp
 * every time, so an edited setting or a swapped child is picked up by the next one. Start only
 * warns; Update makes its own checks for missing parts.
 */
#include "game/devtools/SCG_Base_Controller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "engine/ui/Text.h"

namespace siphon {

void SCG_Base_Controller::Start() {
    // Said once: a model without its parts still runs, it just shows less.
    if (gameObject()->GetComponentsInChildren<MeshRenderer>().size() < 2)
        Log::Warn("Base model {} has fewer than two parts to colour", gameObject()->name);
}

void SCG_Base_Controller::Update() {
    const std::vector<MeshRenderer*> parts = gameObject()->GetComponentsInChildren<MeshRenderer>();
    // If both parts share one material, the walls colour wins, being written second.
    if (!parts.empty() && parts[0]->sharedMaterial()) parts[0]->sharedMaterial()->color = baseColor;
    if (parts.size() > 1 && parts[1]->sharedMaterial())
        parts[1]->sharedMaterial()->color = wallsColor;
    if (label) {
        label->text = baseText;
        label->color = textColor;
    }
    if (auto* light = GetComponentInChildren<PointLight>()) {
        light->color = Vec3(lightColor);
        light->intensity = lightIntensity;
    }
}

}  // namespace siphon
