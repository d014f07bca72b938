#pragma once
// The canvas of a side level, laid out for portrait like a planet's but with
// less on it: the coin and cash counters in the top corners, the side level's
// name and its goal under them, a line for its own count ("Banks 1/4"), and
// popups that a pad or a portal opens over the upper screen.
#include <string>

namespace siphon {

class Button;
class GameCanvas;
class GameObject;
class Text;

struct SideLevelCanvas {
    GameCanvas* canvas = nullptr;
    Text* title = nullptr;
    Text* goal = nullptr;
    Text* counter = nullptr;  ///< empty until the level writes it
};

/// Builds the canvas as a root object of the active scene, with its joystick area.
SideLevelCanvas BuildSideLevelCanvas(const std::string& title, const std::string& goal);

struct SideLevelPopup {
    GameObject* popup = nullptr;
    Button* accept = nullptr;
};

/// A hidden popup over the upper screen: a title, a line and one button.
SideLevelPopup BuildSideLevelPopup(GameCanvas& canvas, const std::string& title,
                                   const std::string& line, const std::string& button);

}  // namespace siphon
