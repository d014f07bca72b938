#pragma once
// The screen of the drop level and the dungeons: both counters along the
// top, the level's name and a line of what to do, the sound and vibration
// switches, the joystick over the lower screen, and a popup helper. Smaller
// than a planet's canvas: a side level has no progress, quests or shop.
#include <array>
#include <functional>
#include <string>

#include "engine/ui/Color.h"

namespace siphon {

class Button;
class FloatingJoystick;
class GameObject;
class RectTransform;
class Text;
class Transform;

struct DropDungeonHud {
    GameObject* root = nullptr;     ///< the canvas's object
    GameObject* buttons = nullptr;  ///< what popups fade out (the switches)
    Text* cash = nullptr;
    Text* coins = nullptr;
    RectTransform* coinCounter = nullptr;
    FloatingJoystick* joystick = nullptr;
    /// 0 sound off, 1 sound on, 2 vibration off, 3 vibration on; all hidden.
    std::array<GameObject*, 4> settings{};
};

/// The screen, tinted `accent`. `setSound` and `setHaptic` take the new value;
/// the switch shows the new state on its own.
DropDungeonHud BuildDropDungeonHud(const std::string& title, const std::string& hint, Color accent,
                                   std::function<void(bool)> setSound,
                                   std::function<void(bool)> setHaptic);

struct HudPopup {
    GameObject* popup = nullptr;  ///< hidden
    Button* action = nullptr;
    Button* close = nullptr;  ///< none unless asked for
};

/// A popup over the upper screen with a title, a line and one action button.
HudPopup BuildHudPopup(Transform& root, const std::string& title, const std::string& line,
                       const std::string& action, Color color, bool withClose);

}  // namespace siphon
