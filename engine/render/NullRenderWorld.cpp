/*
 * Refuses screenshots when running headless: a warning names the path and the caller gets false.
 */
#include "engine/render/NullRenderWorld.h"

#include "engine/core/Log.h"

namespace siphon {

bool NullRenderWorld::WriteScreenshot(const std::filesystem::path& path) const {
    Log::Warn("Screenshot {} not written: screenshots need a window (this run is headless)",
              path.string());
    return false;
}

}  // namespace siphon
