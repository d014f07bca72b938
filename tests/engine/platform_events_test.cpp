// SDL events, pushed into a real window on the offscreen driver, reach the
// game: keys, the mouse and fingers land in Input; focus and minimise reach
// every behaviour. Skips, saying why, where no window can be made.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSettings.h"
#include "tests/engine/render_gl_fixture.h"

namespace siphon {
namespace {

/// Writes down the application events it hears.
class AppEvents : public Behaviour {
  public:
    // Both lists keep every call in order, so a test that compares a whole list also fails on a
    // repeated or missing notification.
    std::vector<bool> focus, pause;
    void OnApplicationFocus(bool hasFocus) override { focus.push_back(hasFocus); }
    void OnApplicationPause(bool paused) override { pause.push_back(paused); }
};

// Gives each test its own Application and window. Screen and Input are static and outlive both, so
// SetUp notes the screen size and TearDown puts the shared state back for the next test.
class WindowEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL reads this variable when its video subsystem starts, so it must be set before
        // InstallPlatform. The final 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Saved ahead of the early exit below: gtest runs TearDown after a skipped SetUp too, and
        // it writes these values back.
        oldW_ = Screen::width;
        oldH_ = Screen::height;
        Input::Reset();
        app_ = std::make_unique<Application>(true);
        // Captures from before the install, so that on failure the last line logged can serve as
        // the reason for the skip.
        LogCapture log;
        PlatformOptions options;
        options.vsync = false;
        options.width = 270;  // small: every frame is drawn for real
        options.height = 480;
        if (!InstallPlatform(*app_, options)) {
            std::string reason = log.Lines().empty() ? "no window" : log.Lines().back().text;
            app_.reset();
            GTEST_SKIP() << "no window: " << reason;
        }
        // Must follow InstallPlatform, because it walks the libraries loaded at that moment and
        // pins them without loading new ones.
        test::PinGlDrivers();
        window_ = app_->GetService<Window>();
        ASSERT_NE(window_, nullptr);
        events_ = GameObject::Create("Probe")->AddComponent<AppEvents>();
        Step();
    }
    void TearDown() override {
        // The application goes before the static state is reset, so its shutdown cannot disturb
        // what is restored here. After a skip app_ is already empty and this does nothing.
        app_.reset();
        RenderSettings::Reset();
        Input::Reset();
        Screen::width = oldW_;
        Screen::height = oldH_;
    }
    /// One frame, whose events are what was pushed before it.
    void Step() { app_->Step(Application::kHeadlessFrameTime); }

    // SDL_PushEvent returns 1 when queued, 0 when filtered out and a negative value on error, so
    // the comparison catches both failures. The event is copied into the queue, which lets callers
    // build it on the stack. A failed assertion leaves only this helper, not the calling test.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void PushKey(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        Push(e);
    }
    static void PushWindow(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(what);
        Push(e);
    }
    // The position is in window points counted from the top-left, before any scaling to drawable
    // pixels.
    static void PushMouseButton(bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // Positions are fractions of the window, with y growing downwards. The id ties a finger's
    // down, motion and up events together, so callers must repeat it.
    static void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }

    std::unique_ptr<Application> app_;
    Window* window_ = nullptr;
    AppEvents* events_ = nullptr;
    int oldW_ = 0, oldH_ = 0;
};

TEST_F(WindowEvents, KeysReachInputAsPressHoldAndRelease) {
    PushKey(SDLK_w, true);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    // A frame without new events ends the press edge but leaves the key held until its release
    // arrives.
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    PushKey(SDLK_w, false);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

TEST_F(WindowEvents, TheMouseReachesInputInDrawablePixelsFromTheBottom) {
    const PixelMapping& m = window_->mapping();
    PushMouseButton(true, 100, 50);  // high on the left, in window points
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    const Vec2 at = Input::mousePosition();
    // The x coordinate is only scaled: point 100 stays 100 when the drawable matches the window
    // and becomes 200 when it is twice as wide.
    EXPECT_NEAR(at.x, 100.0f * static_cast<float>(m.drawableWidth) / m.windowWidth, 1.0f);
    EXPECT_GT(at.y, 0.5f * static_cast<float>(Screen::height)) << "y counts up from the bottom";
    PushMouseButton(false, 100, 50);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(WindowEvents, FingersReachInputAsTouchesAndTheMouseStaysStill) {
    // The ids 5 and 9 differ from the indices 0 and 1, so mixing up id and index would show.
    PushFinger(SDL_FINGERDOWN, 5, 0.25f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 9, 0.75f, 0.75f);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    const Touch first = Input::GetTouch(0);
    EXPECT_EQ(first.fingerId, 5);
    EXPECT_EQ(first.phase, TouchPhase::Began);
    EXPECT_NEAR(first.position.x, 0.25f * static_cast<float>(Screen::width), 1.0f);
    // The vertical flip turns a quarter from the top into three quarters from the bottom: 0.75 of
    // a 480-pixel screen is 360.
    EXPECT_NEAR(first.position.y, 0.75f * static_cast<float>(Screen::height), 1.0f);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "a finger is not a mouse";

    PushFinger(SDL_FINGERMOTION, 5, 0.5f, 0.25f);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 0.5f * static_cast<float>(Screen::width), 1.0f);

    PushFinger(SDL_FINGERUP, 5, 0.5f, 0.25f);
    PushFinger(SDL_FINGERUP, 9, 0.75f, 0.75f);
    Step();
    // The count is read after a second frame, so a touch still listed in the frame it ends does
    // not fail the test.
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(WindowEvents, LosingFocusReleasesWhatWasHeldAndTellsTheGame) {
    PushKey(SDLK_a, true);
    PushMouseButton(true, 100, 100);
    PushFinger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    Step();
    // These assertions prove that all three inputs were held. Without them the checks after the
    // focus loss could pass with nothing to release.
    ASSERT_TRUE(Input::GetKey(KeyCode::A));
    ASSERT_TRUE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);

    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    Step();
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::A)) << "a key held while the window went away";
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    // Two frames have passed since the event, so this also shows that the loss is reported once
    // and not on each frame.
    EXPECT_EQ(events_->focus, std::vector<bool>{false});

    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    Step();
    EXPECT_EQ(events_->focus, (std::vector<bool>{false, true}));
    EXPECT_TRUE(events_->pause.empty()) << "focus alone pauses nothing";
}

TEST_F(WindowEvents, MinimisingPausesOnceAndRestoringResumes) {
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);  // told twice, paused once
    Step();
    EXPECT_EQ(events_->pause, std::vector<bool>{true});
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    Step();
    EXPECT_EQ(events_->pause, (std::vector<bool>{true, false}));
    // A restore with no minimise before it must not add a second resume.
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    Step();
    EXPECT_EQ(events_->pause.size(), 2u);
}

}  // namespace
}  // namespace siphon
