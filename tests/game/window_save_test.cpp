// The planet in a real window on the offscreen driver: leaving the window lets
// go of the thumb, stops game time and saves; minimising saves too. Skips,
// saying why, where no window can be made.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Tween.h"
#include "game/player/PlayerCtrl.h"
#include "tests/engine/render_gl_fixture.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

// Runs planet 1 over an SDL window and feeds it through SDL's own event queue: a test pushes a
// finger or window event, steps the app so the platform picks it up, then reads the joystick, the
// time scale, the save file and the log. SetUp installs the platform and the services before the
// planet starts. Screen size, input, render settings and time scale are global, so TearDown puts
// them back for the tests that follow.
class PlanetWindow : public test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // SDL reads this variable when its video part starts, so it is set before the platform is
        // installed; the 1 overwrites a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        oldW_ = Screen::width;
        oldH_ = Screen::height;
        Input::Reset();
        LogCapture log;
        PlatformOptions options;
        options.vsync = false;
        options.width = 270;
        options.height = 480;
        // The skip returns from SetUp and the test body does not run, but TearDown still does. The
        // last line logged during the install gives the reason.
        if (!InstallPlatform(app(), options)) {
            std::string reason = log.Lines().empty() ? "no window" : log.Lines().back().text;
            GTEST_SKIP() << "no window: " << reason;
        }
        test::PinGlDrivers();
        app().AddService(std::make_unique<PhysicsWorld>());
        app().AddService(std::make_unique<EventSystem>());
        app().AddService(std::make_unique<TweenRunner>());
        StartOnPlanet();
        ASSERT_NE(Level().player.Get(), nullptr);
        joystick_ = Level().player->joystick.Get();
        ASSERT_NE(joystick_, nullptr);
    }
    void TearDown() override {
        GameTest::TearDown();
        RenderSettings::Reset();
        Input::Reset();
        Time::timeScale = 1.0f;
        Screen::width = oldW_;
        Screen::height = oldH_;
    }
    void Step() { app().Step(Application::kHeadlessFrameTime); }
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void PushWindow(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(what);
        Push(e);
    }
    // SDL finger positions are fractions of the window from 0 to 1, with y growing downwards. The
    // fixed finger id makes a motion continue the earlier press.
    static void PushFinger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 1;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    bool SaveFileExists() const { return std::filesystem::exists(folder() / "Planet 1.dat"); }

    FloatingJoystick* joystick_ = nullptr;
    int oldW_ = 0, oldH_ = 0;
};

TEST_F(PlanetWindow, LosingFocusLetsGoOfTheThumbStopsTimeAndSaves) {
    // From 0.55 to 0.45 is a tenth of the 480-pixel height, 48 pixels upwards, hence a positive
    // Vertical.
    PushFinger(SDL_FINGERDOWN, 0.5f, 0.55f);
    Step();
    PushFinger(SDL_FINGERMOTION, 0.5f, 0.45f);  // pushed up the screen
    Step();
    ASSERT_TRUE(joystick_->isHeld());
    ASSERT_GT(joystick_->Vertical(), 0.1f);
    ASSERT_FALSE(SaveFileExists());

    LogCapture log;
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    Step();
    Step();
    EXPECT_FALSE(joystick_->isHeld()) << "the thumb stays down after the window went away";
    EXPECT_EQ(joystick_->Direction(), Vec2(0.0f));
    EXPECT_TRUE(SaveFileExists());
    // Still one save after two steps: the loss of focus saves once, not on each frame.
    EXPECT_EQ(log.Count("Save successful"), 1);
    EXPECT_EQ(Time::timeScale, 0.0f);

    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    Step();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(log.Count("Save successful"), 2);
}

TEST_F(PlanetWindow, MinimisingSavesOnceAndRestoringSavesAgain) {
    LogCapture log;
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    Step();
    EXPECT_TRUE(SaveFileExists());
    EXPECT_EQ(log.Count("Save successful"), 1);
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);  // already paused: nothing new
    Step();
    EXPECT_EQ(log.Count("Save successful"), 1);
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    Step();
    // The count runs from the start of the test: one for minimising, none for the repeat, one for
    // restoring.
    EXPECT_EQ(log.Count("Save successful"), 2);
}

}  // namespace
}  // namespace siphon
