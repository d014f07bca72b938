/*
 * Makes the tile marker template, whose lambda sets up the object it is given, and the soil's
 * material.
 */
#include "content/planets/TerrainParts.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"

namespace siphon {

Template MarkerTemplate(float tileSpacing) {
    constexpr float kThickness = 0.2f;
    return Template("VerCol", [tileSpacing](GameObject& root) {
        root.tag = Tags::kVerCol;
        root.layer = Layers::kTiles;
        // Centred half the thickness down, the box spans y from -0.2 to 0.
        root.AddComponent<BoxCollider>(Vec3(tileSpacing, kThickness, tileSpacing),
                                       Vec3(0.0f, -kThickness * 0.5f, 0.0f));
    });
}

std::shared_ptr<Material> SoilMaterial() {
    return std::make_shared<Material>("Soil");
}

}  // namespace siphon
