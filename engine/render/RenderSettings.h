#pragma once
// Scene-wide lighting and fog, as a scene builder sets them.
#include "engine/core/Math.h"

namespace siphon {

struct RenderSettings {
    static inline Vec3 ambientLight{0.4f, 0.42f, 0.48f};  ///< light every surface gets
    static inline bool fog = false;
    static inline Vec3 fogColor{0.7f, 0.8f, 0.9f};
    static inline float fogStartDistance = 20.0f;  ///< units from the camera where fog begins
    static inline float fogEndDistance = 80.0f;    ///< units where only fog is seen

    static void Reset() {
        ambientLight = {0.4f, 0.42f, 0.48f};
        fog = false;
        fogColor = {0.7f, 0.8f, 0.9f};
        fogStartDistance = 20.0f;
        fogEndDistance = 80.0f;
    }
};

}  // namespace siphon
