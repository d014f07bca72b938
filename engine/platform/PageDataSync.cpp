#include "engine/platform/PageDataSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <functional>
#include <string>
#include <utility>

namespace siphon {

PageDataSync::PageDataSync(std::filesystem::path folder)
    : folder_(std::move(folder)), synced_(Fingerprint()) {}

void PageDataSync::EndFrame() {
    const std::uint64_t now = Fingerprint();
    if (now == synced_) return;
    synced_ = now;
    SyncNow();
}

void PageDataSync::SyncNow() {
    // The page's copier runs one copy at a time and queues at most one more.
    EM_ASM({
        if (Module.siphonSyncOut) Module.siphonSyncOut();
    });
}

// Names, sizes and change times of the folder's files, folded together: a few stats in
// memory per frame. The log is left out, or every logged line would start a copy; it goes
// out with the next real change.
std::uint64_t PageDataSync::Fingerprint() const {
    std::uint64_t sum = 1469598103934665603ull;
    auto mix = [&sum](std::uint64_t v) { sum = (sum ^ v) * 1099511628211ull; };
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() == ".log") continue;
        mix(std::hash<std::string>{}(path.filename().string()));
        mix(static_cast<std::uint64_t>(entry.file_size(ec)));
        mix(static_cast<std::uint64_t>(entry.last_write_time(ec).time_since_epoch().count()));
    }
    return sum;
}

}  // namespace siphon
#endif
