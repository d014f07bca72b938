#pragma once
// From SDL's coordinates and key codes to ours. SDL counts window points
// from the top-left; we count drawable pixels from the bottom-left, which on
// a HiDPI screen are more than the window's points.
#include <SDL2/SDL_keycode.h>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace siphon {

struct PixelMapping {
    int windowWidth = 1;  ///< points, as SDL reports mouse positions
    int windowHeight = 1;
    int drawableWidth = 1;  ///< pixels
    int drawableHeight = 1;

    /// A mouse position in window points to screen pixels.
    Vec2 FromWindow(float x, float y) const;
    /// A touch position (0..1 from the top-left) to screen pixels.
    Vec2 FromNormalized(float x, float y) const;
};

/// KeyCode::None for keys the game does not read.
KeyCode MapKey(SDL_Keycode key);
/// SDL's 1-based button number to ours (0 left, 1 right, 2 middle, 3 and 4 extra); -1 if none.
int MapMouseButton(int sdlButton);

}  // namespace siphon
