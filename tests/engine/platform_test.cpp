/*
 * Checks the platform layer without opening a window. The mapping, demangling and link tests call
 * their functions directly with no Application, while the last two install the headless platform
 * into one and read back the Screen size, services and log lines it leaves. Screen is static and
 * outlives the Application, so those two tests save its size first and restore it at the end.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <typeinfo>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Browser.h"
#include "engine/platform/DevOverlay.h"
#include "engine/platform/SdlMapping.h"
#include "engine/render/NullRenderWorld.h"
#include "tests/engine/storage_temp_folder.h"

namespace siphon {
namespace {

TEST(Platform, WindowPointsAndTouchesBecomeBottomLeftDrawablePixels) {
    struct Case {
        PixelMapping mapping;
        Vec2 point;  // window points, top-left origin
        Vec2 want;
    };
    const PixelMapping plain{540, 960, 540, 960};
    const PixelMapping hidpi{540, 960, 1080, 1920};
    // FromWindow flips y by counting from the last row and then scales: at double density, y 0
    // gives (960 - 1 - 0) * 2 = 1918, and 479.5 gives 959.
    const Case cases[] = {
        {plain, {0, 0}, {0, 959}},      {plain, {539, 959}, {539, 0}},
        {hidpi, {0, 0}, {0, 1918}},     {hidpi, {270, 479.5f}, {540, 959}},
        {hidpi, {539, 959}, {1078, 0}},
    };
    for (const Case& c : cases) {
        Vec2 got = c.mapping.FromWindow(c.point.x, c.point.y);
        EXPECT_NEAR(got.x, c.want.x, 1e-3f) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(got.y, c.want.y, 1e-3f) << c.point.x << "," << c.point.y;
    }
    // Fractions are flipped without the one-row step: 0.25 * 1080 = 270 and (1 - 0.25) * 1920 =
    // 1440.
    Vec2 touch = hidpi.FromNormalized(0.25f, 0.25f);  // a finger high on the left
    EXPECT_EQ(touch, Vec2(270, 1440));
}

TEST(Platform, KeysTheGameReadsAreMappedAndOthersAreDropped) {
    EXPECT_EQ(MapKey(SDLK_w), KeyCode::W);
    EXPECT_EQ(MapKey(SDLK_7), KeyCode::Alpha7);
    EXPECT_EQ(MapKey(SDLK_F1), KeyCode::F1);
    EXPECT_EQ(MapKey(SDLK_F12), KeyCode::F12);
    EXPECT_EQ(MapKey(SDLK_LEFT), KeyCode::LeftArrow);
    EXPECT_EQ(MapKey(SDLK_CAPSLOCK), KeyCode::None);
    // SDL counts left, middle, right as 1, 2, 3, whereas Input has left at 0 and right at 1. A
    // button with no counterpart gives -1.
    EXPECT_EQ(MapMouseButton(3), 1);  // SDL's right button
    EXPECT_EQ(MapMouseButton(9), -1);
}

TEST(Platform, OverlayShowsReadableComponentNames) {
    EXPECT_EQ(DevOverlay::Demangle(typeid(NullRenderWorld).name()), "siphon::NullRenderWorld");
    // Text that cannot be demangled comes back unchanged, so the overlay still has something to
    // show.
    EXPECT_EQ(DevOverlay::Demangle("not a mangled name"), "not a mangled name");
}

TEST(Platform, BrowserOpensOnlyWebLinksAndHeadlessOnlyLogsThem) {
    LogCapture log;
    EXPECT_FALSE(Browser::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Browser::OpenURL("javascript:alert(1)"));
    // The scheme alone is not enough: a control character such as this newline gets an https link
    // refused too. The upper-case link below shows that the scheme is matched without regard to
    // case.
    EXPECT_FALSE(Browser::OpenURL("https://example.com/\nrm"));
    EXPECT_EQ(log.Count("refused"), 3);
    EXPECT_TRUE(Browser::OpenURL("HTTPS://play.example.com/store?id=siphon"));
    EXPECT_TRUE(log.Contains("would open HTTPS://play.example.com"));
}

TEST(Platform, HeadlessInstallsNullBackendsAndNeverWritesAScreenshot) {
    TempDataFolder folder;
    const auto shot = folder / "shot.png";
    const int oldW = Screen::width, oldH = Screen::height;
    {
        LogCapture log;
        Application app(true);
        PlatformOptions options;
        options.headless = true;
        options.width = 720;
        options.height = 1280;
        options.screenshotPath = shot.string();
        EXPECT_TRUE(InstallPlatform(app, options));
        EXPECT_EQ(Screen::width, 720);
        EXPECT_EQ(Screen::height, 1280);
        ASSERT_NE(app.GetService<NullRenderWorld>(), nullptr);
        ASSERT_NE(app.GetService<AudioDevice>(), nullptr);
        EXPECT_EQ(app.GetService<AudioDevice>()->BackendName(), "null");
        EXPECT_EQ(log.Count("--screenshot needs a window"), 1);

        // Input still gets its frames: a key pressed once is down for one frame only.
        app.Step(1.0f / 60.0f);
        // Fed between frames, the key reads as down at once. The next Step ends that edge and
        // leaves the key held.
        Input::FeedKey(KeyCode::Space, true);
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
        app.Step(1.0f / 60.0f);
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
        EXPECT_TRUE(Input::GetKey(KeyCode::Space));
        app.Quit();
    }
    Input::Reset();
    Screen::width = oldW;
    Screen::height = oldH;
    // Checked once the inner scope has destroyed the Application, so a screenshot written during
    // shutdown would be caught as well.
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(Platform, ScreenSizeOutOfRangeFallsBackToPortrait) {
    const int oldW = Screen::width, oldH = Screen::height;
    LogCapture log;
    Application app(true);
    PlatformOptions options;
    options.headless = true;
    // One side is too small and the other too large. Both are replaced together by 540 by 960, and
    // neither is clamped on its own.
    options.width = 0;
    options.height = 100000;
    InstallPlatform(app, options);
    EXPECT_EQ(Screen::width, 540);
    EXPECT_EQ(Screen::height, 960);
    // The message prints the rejected width and height joined by an x, so 0x100000 here is 0 by
    // 100000 and not a hexadecimal number.
    EXPECT_TRUE(log.Contains("Screen size 0x100000 is outside"));
    Screen::width = oldW;
    Screen::height = oldH;
}

}  // namespace
}  // namespace siphon
