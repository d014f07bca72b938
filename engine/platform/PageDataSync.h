#pragma once
// In a browser the data folder lives in memory and is kept in the page's IndexedDB: the page
// copies it in before the game starts (web/siphon-pre.js), and this service copies it out
// after every frame that changed a file there (a save, a preference), so a closed tab keeps
// the planet. Browser build only.
#ifdef __EMSCRIPTEN__
#include <cstdint>
#include <filesystem>

#include "engine/core/EngineService.h"

namespace siphon {

class PageDataSync : public EngineService {
  public:
    explicit PageDataSync(std::filesystem::path folder);
    const char* ServiceName() const override { return "PageDataSync"; }
    void EndFrame() override;

    /// Starts copying the data folder out to IndexedDB now (the page is being hidden).
    static void SyncNow();

  private:
    std::uint64_t Fingerprint() const;

    std::filesystem::path folder_;
    std::uint64_t synced_ = 0;
};

}  // namespace siphon
#endif
