#pragma once
// The level's main canvas laid out for portrait: the counters and the
// progress bar with its stars along the top, the button columns at the sides,
// the bomb button above the joystick, the settings panel, and the banners the
// level state shows.
#include <array>

namespace siphon {

class Animation;
class GameCanvas;
class GameObject;

struct LevelCanvas {
    GameCanvas* canvas = nullptr;
    std::array<GameObject*, 2> starUnlock{};  ///< first and second star banners
    GameObject* crown = nullptr;
    GameObject* fossilHighlight = nullptr;
    GameObject* upgradeMarker = nullptr;
    Animation* upgradeMarkerAnim = nullptr;
    Animation* noAds = nullptr;
};

/// Builds the canvas as a root object of the active scene.
LevelCanvas BuildGameCanvas(int planet);

}  // namespace siphon
