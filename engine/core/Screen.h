#pragma once
// The screen (window) size in pixels. Screen positions have their origin at
// the bottom-left corner with y up. The platform keeps these current; headless
// runs use the --size values.
namespace siphon {

struct Screen {
    static inline int width = 540;
    static inline int height = 960;
    static inline float dpi = 160.0f;
};

}  // namespace siphon
