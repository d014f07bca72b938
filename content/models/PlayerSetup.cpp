/*
 * Turns planet data and a canvas into the placement that the rig builder needs, then connects the
 * result to the level. AddPlayer finds the joystick, the start spot and the rim, builds the rig,
 * and stores the player in the level. With planet data it also adds a recovery component to the
 * physics body. Missing input leads to a fallback and not to a failure.
 */
#include "content/models/PlayerSetup.h"

#include "content/planets/PlanetData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Layers.h"
#include "game/levels/ChunkManager.h"
#include "game/player/FallRecovery.h"
#include "game/player/PlayerCtrl.h"
#include "game/ui/GameCanvas.h"

namespace siphon {

namespace {
constexpr float kJoystickAreaHeight = 0.55f;  // share of the screen, from the bottom

// The rim's inner face, from its mesh (every inner vertex stands at one radius).
float RimInnerRadius(const PlanetData& planet) {
    // Without a rim mesh the edge of the cap stands in for the rim.
    if (planet.rim.vertices.empty()) return planet.capRadius;
    const Vec3 v = planet.rim.vertices.front();
    // Height is left out, so this is the distance from the planet's vertical axis: a vertex at (3,
    // 9, 4) gives 5.
    return glm::length(Vec2(v.x, v.z));
}
}  // namespace

FloatingJoystick* CanvasJoystick(GameObject& canvasRoot) {
    // Reusing a joystick that is already there keeps a second call from stacking another area on
    // the same canvas.
    if (auto* existing = canvasRoot.GetComponentInChildren<FloatingJoystick>(true)) return existing;
    GameObject* area = GameObject::Create("JoystickArea", &canvasRoot.transform());
    // First among the canvas's children, so every button is in front of it.
    area->transform().SetAsFirstSibling();
    auto* rect = area->AddComponent<RectTransform>();
    rect->Stretch();
    // Lowers the top edge after the stretch, so the area keeps the full width but only the bottom
    // 55 percent: 1100 of 2000 pixels.
    rect->anchorMax = Vec2(1.0f, kJoystickAreaHeight);
    return area->AddComponent<FloatingJoystick>();
}

PlayerRig AddPlayer(Scene& scene, ChunkManager& level, GameCanvas* canvas,
                    const PlanetData* planet) {
    // This only warns; the build goes on in the active scene.
    if (SceneManager::GetActiveScene() != &scene)
        Log::Warn("The player goes into the active scene, not {}", scene.name());
    PlayerRigPlacement place;
    place.playerLayer = Layers::kPlayer;
    place.fadeLayers = Physics::LayerBit(Layers::kDefault);
    if (canvas) place.joystick = CanvasJoystick(*canvas->gameObject());
    // `start` is null whenever `planet` is, so the branch below can use `planet` without a test of
    // its own.
    const PlanetSpot* start = planet ? planet->FindSpot("Station", "PlayerStart") : nullptr;
    if (start) {
        place.spawn = start->position;
        place.sectionColors = planet->sectionColors;
        place.rimRadius = RimInnerRadius(*planet);
    } else {
        // Only the spawn is set on this path. The rim radius stays 0, meaning no rim, and the
        // section colours keep their defaults.
        const float radius = planet ? planet->radius : 30.0f;
        Log::Warn("No player start on this planet; the player stands on its top");
        place.spawn = Vec3(0.0f, radius, 0.0f);
    }
    PlayerRig rig = BuildPlayerRig(TunedPlayerTuning(), place);
    level.player = rig.player;
    if (planet && rig.body) {
        // A body that slips under the cap comes back onto it.
        auto* recovery = rig.body->gameObject()->AddComponent<FallRecovery>();
        // Recovery is told about both objects because the physics body and the visible player are
        // separate roots, and moving one does not carry the other.
        recovery->body = rig.body;
        recovery->follower = rig.player->gameObject();
        recovery->planetCentre = Vec3(0.0f);
        recovery->planetRadius = planet->radius;
    }
    return rig;
}

}  // namespace siphon
