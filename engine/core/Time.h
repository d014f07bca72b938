#pragma once
// Game time. Scaled time drives fixed steps, frame tasks and scheduled calls;
// a time scale of 0 pauses all three but not input or drawing.
#include <cstdint>

namespace siphon {

struct Time {
    static inline float time =
        0.0f;  ///< s of scaled time since start (fixed time inside FixedUpdate)
    static inline float deltaTime = 0.0f;          ///< s, scaled; the fixed step inside FixedUpdate
    static inline float unscaledTime = 0.0f;       ///< s
    static inline float unscaledDeltaTime = 0.0f;  ///< s
    static inline float fixedDeltaTime = 0.02f;    ///< s per physics step
    static inline float fixedTime = 0.0f;          ///< s of scaled time at the last fixed step
    static inline float timeScale = 1.0f;
    static inline float maximumDeltaTime =
        0.1f;  ///< s; longer frames are cut to avoid a spiral of steps
    static inline std::int64_t frameCount = 0;
    static inline bool inFixedStep = false;

    static void Reset() {
        time = deltaTime = unscaledTime = unscaledDeltaTime = fixedTime = 0.0f;
        fixedDeltaTime = 0.02f;
        timeScale = 1.0f;
        maximumDeltaTime = 0.1f;
        frameCount = 0;
        inFixedStep = false;
    }
};

}  // namespace siphon
