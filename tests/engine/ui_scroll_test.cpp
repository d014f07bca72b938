#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui_test_helpers.h"

namespace siphon {
namespace {

using test::AddRect;
using test::ClickCounter;
using test::MakeBox;
using test::MakeButton;
using test::MakeCanvas;
using test::UiTest;

// A vertical list at 540x960 (1 pixel = 2 canvas units): the view is
// (100,400)-(900,1400) units, i.e. (50,200)-(450,700) pixels, and the content,
// 3000 units tall, starts with its top at the view's top.
class ScrollView : public UiTest {
  protected:
    ScrollView() : UiTest(540, 960) {}

    void SetUp() override {
        GameObject* canvas = MakeCanvas();
        GameObject* view = MakeBox(canvas, "List", {100, 400}, {800, 1000});
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* contentObject = GameObject::Create("Content", &view->transform());
        content = AddRect(contentObject, {0, 1}, {1, 1}, {0, 0}, {0, 3000}, {0.5f, 1});
        scroll->content = content;
        item = MakeButton(contentObject, "Item", {0, 2800}, {800, 200});  // the top row
        clicks.Watch(item);
        Frame();
    }

    /// Presses at `from`, crosses the drag threshold, then drags `by` pixels.
    void Drag(Vec2 from, Vec2 by) {
        Down(from);
        Vec2 start = from + Vec2(0, by.y > 0 ? 20.0f : -20.0f);
        MoveTo(start);
        MoveTo(start + by * 0.5f);
        MoveTo(start + by);
        last = start + by;
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* item = nullptr;
    ClickCounter clicks;
    Vec2 last{0.0f};
};

TEST_F(ScrollView, DragMovesTheContentWithTheFinger) {
    Drag({250, 400}, {0, 100});
    EXPECT_TRUE(scroll->dragging());
    EXPECT_NEAR(content->anchoredPosition.y, 200.0f, 1e-3f) << "100 pixels = 200 units";
    EXPECT_EQ(content->anchoredPosition.x, 0.0f);
    Up(last);
    EXPECT_FALSE(scroll->dragging());
}

TEST_F(ScrollView, DraggingOverAButtonDoesNotClickItButATapDoes) {
    Vec2 onItem{250, 680};
    Drag(onItem, {0, 60});
    Up(last);
    EXPECT_EQ(clicks.clicks, 0);
    EXPECT_FALSE(item->isPressed());

    scroll->SetVerticalNormalizedPosition(1.0f);  // back to the top
    Frame();
    Tap(onItem);
    EXPECT_EQ(clicks.clicks, 1);
}

TEST_F(ScrollView, ElasticPullPastTheEdgeStretchesLessAndSpringsBack) {
    Drag({250, 400}, {0, -100});
    float pulled = content->anchoredPosition.y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -200.0f) << "the pull is damped";
    Up(last);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.5f);
}

TEST_F(ScrollView, ClampedStopsAtTheEdge) {
    scroll->movementType = MovementType::Clamped;
    Drag({250, 400}, {0, -100});
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 1e-3f);
}

TEST_F(ScrollView, FlickGlidesOnAndSlowsDown) {
    Down({250, 300});
    for (int i = 1; i <= 6; ++i) MoveTo({250, 300.0f + 30.0f * static_cast<float>(i)});
    Up({250, 480});
    float released = content->anchoredPosition.y;
    float speed = scroll->velocity().y;
    EXPECT_GT(speed, 1000.0f);
    Frame();
    Frame();
    EXPECT_GT(content->anchoredPosition.y, released);
    EXPECT_LT(scroll->velocity().y, speed);

    Down({250, 300});  // a finger on the list stops the glide
    float stopped = content->anchoredPosition.y;
    EXPECT_EQ(scroll->velocity(), Vec2(0.0f));
    Frame();
    EXPECT_EQ(content->anchoredPosition.y, stopped);
}

TEST_F(ScrollView, NormalizedPositionsAndValueChanged) {
    std::vector<float> seen;
    scroll->onValueChanged.AddListener([&](Vec2 v) { seen.push_back(v.y); });
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f) << "top";
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0.0f) << "no room to scroll sideways";

    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->anchoredPosition.y, 2000.0f, 1e-2f) << "bottom edges meet";
    scroll->SetNormalizedPosition({0.0f, 0.25f});
    EXPECT_NEAR(content->anchoredPosition.y, 1500.0f, 1e-2f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-5f);
    Frame();
    ASSERT_EQ(seen.size(), 1u) << "once per frame that changed";
    EXPECT_NEAR(seen[0], 0.25f, 1e-5f);
    Frame();
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ScrollView, AButtonScrolledUnderTheClipTakesNoTouch) {
    // The top row (600..700 px) slides up past the view's top edge (700 px)
    // as the content moves.
    const struct {
        float contentY;  // units the content moved up
        float tapY;      // pixels from the bottom
        bool clicks;
    } cases[] = {
        {0.0f, 650.0f, true},     // the row in full view
        {100.0f, 730.0f, false},  // on the row, but above the view
        {100.0f, 670.0f, true},   // the part of the row still inside
        {300.0f, 800.0f, false},  // the whole row clipped away
    };
    for (const auto& c : cases) {
        content->anchoredPosition.y = c.contentY;
        Frame();
        const int before = clicks.clicks;
        Tap({250, c.tapY});
        EXPECT_EQ(clicks.clicks - before, c.clicks ? 1 : 0)
            << "content at " << c.contentY << ", tap at " << c.tapY;
    }
}

}  // namespace
}  // namespace siphon
