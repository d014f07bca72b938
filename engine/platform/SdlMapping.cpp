/*
 * Translates SDL's positions, key codes and mouse buttons into the engine's own. Both position
 * functions flip y, because SDL measures down from the top; FromWindow also scales points to
 * pixels, while FromNormalized needs the drawable size alone. Input that has no counterpart maps
 * to KeyCode::None or -1, which callers can test for.
 */
#include "engine/platform/SdlMapping.h"

#include <SDL2/SDL_mouse.h>

#include <algorithm>

namespace siphon {

Vec2 PixelMapping::FromWindow(float x, float y) const {
    // The lower bound of 1 avoids dividing by zero. With a 540x960 window and a 1080x1920 drawable
    // both scales are 2, so point (10, 0) becomes pixel (20, 1918).
    const float sx =
        static_cast<float>(drawableWidth) / static_cast<float>(std::max(1, windowWidth));
    const float sy =
        static_cast<float>(drawableHeight) / static_cast<float>(std::max(1, windowHeight));
    // The top row of points is the highest row of pixels.
    return {x * sx, (static_cast<float>(windowHeight) - 1.0f - y) * sy};
}

Vec2 PixelMapping::FromNormalized(float x, float y) const {
    return {x * static_cast<float>(drawableWidth), (1.0f - y) * static_cast<float>(drawableHeight)};
}

KeyCode MapKey(SDL_Keycode key) {
    // Relies on the letters being consecutive in both enums: SDLK_c is two past SDLK_a, so it
    // gives KeyCode::A + 2. Digits and function keys work the same way.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        default:
            return KeyCode::None;
    }
}

int MapMouseButton(int sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

}  // namespace siphon
