#pragma once
// Fixtures for canvas and input tests: a headless app with a stand-in for the
// platform (it starts the input frame and feeds this frame's events), the
// EventSystem and the TweenRunner, plus builders for small canvases.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tween.h"

namespace siphon::test {

/// What the SDL platform does at the start of each frame.
class FakePlatform : public EngineService {
  public:
    const char* ServiceName() const override { return "FakePlatform"; }
    void BeginFrame() override {
        Input::BeginFrame();
        if (feed) std::exchange(feed, nullptr)();
    }
    std::function<void()> feed;
};

class ScreenSize {
  public:
    ScreenSize(int w, int h) : oldW_(Screen::width), oldH_(Screen::height) { Set(w, h); }
    ~ScreenSize() { Set(oldW_, oldH_); }
    static void Set(int w, int h) {
        Screen::width = w;
        Screen::height = h;
    }

  private:
    int oldW_, oldH_;
};

inline RectTransform* AddRect(GameObject* object, Vec2 anchorMin, Vec2 anchorMax, Vec2 position,
                              Vec2 size, Vec2 pivot = Vec2(0.5f)) {
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    rect->pivot = pivot;
    return rect;
}

/// A child placed by its bottom-left corner, in canvas units from the parent's bottom-left.
inline GameObject* MakeBox(GameObject* parent, const char* name, Vec2 corner, Vec2 size) {
    GameObject* go = GameObject::Create(name, &parent->transform());
    AddRect(go, Vec2(0.0f), Vec2(0.0f), corner, size, Vec2(0.0f));
    return go;
}

inline GameObject* MakeCanvas(const char* name = "Canvas", int sortOrder = 0) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->sortOrder = sortOrder;
    return go;
}

struct ClickCounter {
    int clicks = 0;
    void Watch(Button* b) {
        b->onClick.AddListener([this] { ++clicks; });
    }
};

inline Button* MakeButton(GameObject* parent, const char* name, Vec2 corner, Vec2 size) {
    GameObject* go = MakeBox(parent, name, corner, size);
    go->AddComponent<Image>();
    return go->AddComponent<Button>();
}

class UiTest : public ::testing::Test {
  protected:
    explicit UiTest(int w = 1080, int h = 1920) : screen_(w, h) {
        Input::Reset();
        platform = app.AddService(std::make_unique<FakePlatform>());
        events = app.AddService(std::make_unique<EventSystem>());
        app.AddService(std::make_unique<TweenRunner>());
    }
    ~UiTest() override { Input::Reset(); }

    /// One frame whose input is what `feed` sends.
    void Frame(std::function<void()> feed = nullptr) {
        platform->feed = std::move(feed);
        app.Step(Application::kHeadlessFrameTime);
    }
    void Down(Vec2 p, int finger = 0) {
        Frame([=] { Input::FeedTouchDown(finger, p); });
    }
    void MoveTo(Vec2 p, int finger = 0) {
        Frame([=] { Input::FeedTouchMove(finger, p); });
    }
    void Up(Vec2 p, int finger = 0) {
        Frame([=] { Input::FeedTouchUp(finger, p); });
    }
    void Tap(Vec2 p) {
        Down(p);
        Up(p);
    }

    ScreenSize screen_;
    Application app;
    FakePlatform* platform = nullptr;
    EventSystem* events = nullptr;
};

}  // namespace siphon::test
