/*
 * Owns the SDL window and its OpenGL context, and turns SDL events into engine state. Create
 * acquires the video subsystem, the window and the context in that order, and the destructor
 * releases them in reverse. BeginFrame presents the previous picture, opens a new input frame and
 * drains the event queue, where HandleEvent converts positions through mapping_ and feeds Input,
 * the Application or the interface. Pauses from minimising, backgrounding and page visibility meet
 * in one paused_ flag, which is passed on to the audio device and the Application.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>

#include "engine/platform/PageDataSync.h"
#endif

#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/ImGuiHost.h"

namespace siphon {

// Each failure copies SDL_GetError before any cleanup call, which could replace the message, and
// then undoes the steps already taken. On success the returned Window owns both handles.
std::unique_ptr<Window> Window::Create(Application& app, const WindowSettings& settings,
                                       std::string& error) {
    // Touches arrive as touches only, and the mouse never pretends to be a finger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL counts subsystem starts, so this one is matched by a quit on the later failure paths and
    // in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    // The browser gives OpenGL ES 3.0 as WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    // Like the version attributes above, these must be set before SDL_CreateWindow, which chooses
    // the framebuffer format from them.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow(
        settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
        settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Not fatal: a driver may refuse the interval, and the window then works at whatever pace it
    // gives.
    if (SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0)
        Log::Debug("Window: swap interval not set ({})", SDL_GetError());
    Log::Debug("Window: {}x{} on the {} video driver", settings.width, settings.height,
               SDL_GetCurrentVideoDriver());
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<Window>(new Window(app, window, context));
}

#ifdef __EMSCRIPTEN__
namespace {

// A hidden page gets no more frames, and may be closed without another word: the game is
// paused at once, which saves it, and the data folder goes out to IndexedDB.
EM_BOOL OnPageVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* window) {
    // The event reports hidden while the method takes visible, hence the negation.
    static_cast<Window*>(window)->PageVisible(!event->hidden);
    return EM_FALSE;
}

}  // namespace

void Window::PageVisible(bool visible) {
    // Done first, as the key-up for a held key may never reach a hidden page.
    if (!visible) Input::ReleaseAll();
    SetPaused(!visible);
    // Comes last, so that the copy includes files written by the pause.
    if (!visible) PageDataSync::SyncNow();
}
#endif

Window::Window(Application& app, SDL_Window* window, void* context)
    : app_(app), window_(window), context_(context) {
    float dpi = 0.0f;
    // A failed query or a zero result leaves Screen::dpi as it was.
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) Screen::dpi = dpi;
    // Fills mapping_ and Screen at once, without waiting for a size event.
    UpdateScreenSize();
#ifdef __EMSCRIPTEN__
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnPageVisibility);
#endif
}

Window::~Window() {
#ifdef __EMSCRIPTEN__
    // Unregistered first, or the page could call back into a destroyed window.
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
#endif
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Points and pixels are read separately because they differ on HiDPI screens: a 540x960 window may
// have a 1080x1920 drawable.
void Window::UpdateScreenSize() {
    SDL_GetWindowSize(window_, &mapping_.windowWidth, &mapping_.windowHeight);
    SDL_GL_GetDrawableSize(window_, &mapping_.drawableWidth, &mapping_.drawableHeight);
    // A side of zero becomes 1, which keeps ratios built from these sizes finite.
    mapping_.windowWidth = std::max(1, mapping_.windowWidth);
    mapping_.windowHeight = std::max(1, mapping_.windowHeight);
    mapping_.drawableWidth = std::max(1, mapping_.drawableWidth);
    mapping_.drawableHeight = std::max(1, mapping_.drawableHeight);
    Screen::width = mapping_.drawableWidth;
    Screen::height = mapping_.drawableHeight;
}

void Window::BeginFrame() {
    // The flag is set by EndFrame, so the first call, with no finished frame behind it, swaps
    // nothing.
    if (framePending_) SDL_GL_SwapWindow(window_);
    framePending_ = false;
    // A minimised window presents nothing and may not wait for vsync: idle instead of spinning.
    if (minimised_) SDL_Delay(16);
    // Opened before polling, so that the events fed below count towards this frame.
    Input::BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    if (interface_) {
        // The interface follows the first finger, or else the mouse.
        if (Input::touchCount() > 0) {
            // A finger on the glass is a pressed pointer for as long as it stays; the mouse can
            // also move unpressed.
            interface_->SetPointer(Input::GetTouch(0).position, true);
        } else {
            interface_->SetPointer(Input::mousePosition(), Input::GetMouseButton(0));
        }
    }
}

// Several events may ask for the same state, such as backgrounding after minimising, and the early
// return passes each change on once. The flag keeps no count: a single resume undoes any number of
// pauses.
void Window::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (audio_) audio_->SetPaused(paused);
    app_.SetPaused(paused);
}

void Window::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            app_.RequestQuit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    app_.SetFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Once focus is gone the key-up events go elsewhere, so held input is released
                    // here. This case does not call SetPaused.
                    Input::ReleaseAll();
                    app_.SetFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    minimised_ = false;
                    SetPaused(false);
                    break;
                // SDL sends this for size changes made by the user and by code alike, unlike
                // SDL_WINDOWEVENT_RESIZED.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateScreenSize();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key makes the system send repeated key-downs; dropping them leaves one press
            // per hold.
            if (event.key.repeat) break;
            if (KeyCode key = MapKey(event.key.keysym.sym); key != KeyCode::None)
                Input::FeedKey(key, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            // Backs up the hints set in Create: a mouse event made from a touch is skipped, or one
            // finger would be counted twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::FeedMouseMove(mapping_.FromWindow(static_cast<float>(event.motion.x),
                                                     static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            // Button 0 is the left button, so the test is for a negative result, not for zero.
            if (int button = MapMouseButton(event.button.button); button >= 0)
                Input::FeedMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN,
                                       mapping_.FromWindow(static_cast<float>(event.button.x),
                                                           static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEWHEEL:
            if (interface_) interface_->AddWheel(event.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger ids are 64-bit in SDL; within one touch device the low bits are unique.
            const int finger = static_cast<int>(event.tfinger.fingerId & 0x7fffffff);
            const Vec2 pos = mapping_.FromNormalized(event.tfinger.x, event.tfinger.y);
            if (event.type == SDL_FINGERDOWN) {
                Input::FeedTouchDown(finger, pos);
            } else if (event.type == SDL_FINGERMOTION) {
                Input::FeedTouchMove(finger, pos);
            } else {
                Input::FeedTouchUp(finger, pos);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace siphon
