#pragma once
// Reads the mouse's movement of this frame by axis.
#include "engine/input/Input.h"

namespace siphon {

enum class MouseAxis { x, y };

struct Helper {
    static float GetMouseAxis(MouseAxis axis) {
        switch (axis) {
            case MouseAxis::x:
                return Input::GetAxis("Mouse X");
            case MouseAxis::y:
                return Input::GetAxis("Mouse Y");
        }
        return 0.0f;
    }
};

}  // namespace siphon
