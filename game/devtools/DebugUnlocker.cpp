/*
 * Slides a window over the taps and fires the signal on a match, emptied first so matches share no
 * taps.
 */
#include "game/devtools/DebugUnlocker.h"

#include "engine/core/Log.h"

namespace siphon {

void DebugUnlocker::Tap(char c) {
    CurStr += c;
    if (CurStr.size() > UnlockStr.size()) CurStr.erase(0, CurStr.size() - UnlockStr.size());
    if (Check()) {
        Log::Info("Debug tap code entered");
        CurStr.clear();
        unlocked.Invoke();
    }
}

}  // namespace siphon
