#pragma once
// A real window and GL renderer on SDL's offscreen driver (EGL, no X server).
// Tests skip, saying why, where no GL context can be made.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"

namespace siphon::test {

/// Keeps the GL driver libraries mapped until the process ends: the leak
/// checker can only name (and suppress) a driver's allocations if its code is
/// still there at exit.
inline void PinGlDrivers() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("_dri") != std::string::npos || name.find("mesa") != std::string::npos ||
                name.find("LLVM") != std::string::npos)
                dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

class GlFixture : public ::testing::Test {
  public:
    struct Pixel {
        int r, g, b;
    };

  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        app_ = std::make_unique<Application>(true);
        LogCapture log;
        PlatformOptions options;
        options.vsync = false;
        if (!InstallPlatform(*app_, options)) {
            std::string reason = log.Lines().empty() ? "no window" : log.Lines().back().text;
            app_.reset();
            GTEST_SKIP() << "no GL context: " << reason;
        }
        render_ = RenderWorld::Instance();
        PinGlDrivers();
    }
    void TearDown() override {
        app_.reset();
        RenderSettings::Reset();
    }

    Pixel At(int x, int y) const {
        auto p = render_->ReadPixels(x, y, 1, 1);
        return p.size() == 4 ? Pixel{p[0], p[1], p[2]} : Pixel{-1, -1, -1};
    }

    std::unique_ptr<Application> app_;
    RenderWorld* render_ = nullptr;
};

inline void ExpectNear(GlFixture::Pixel got, GlFixture::Pixel want, int tolerance,
                       const char* where) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

}  // namespace siphon::test
