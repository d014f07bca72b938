/*
 * Checks two ways of bringing a scrolled item to a fixed point. ScrollRectSnap works frame by
 * frame: it moves far buttons to the other end of the row and, once the drag has ended, glides the
 * panel until the nearest button sits on the centre marker. ScrollSnap moves its content at once
 * when SnapTo is called. Both fixtures wire the component's fields by hand and then run a Frame,
 * so the tests start from a settled layout.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollRectSnap.h"
#include "engine/ui/ScrollSnap.h"
#include "tests/engine/ui_test_helpers.h"

namespace siphon {
namespace {

using test::AddRect;
using test::MakeCanvas;
using test::UiTest;

// Five buttons 300 apart on a row whose origin sits on the centre marker, at
// 540x960 (1 pixel = 2 canvas units): distances are canvas units, whatever
// the window.
class SnapRow : public UiTest {
  protected:
    SnapRow() : UiTest(540, 960) {}

    void SetUp() override {
        GameObject* canvas = MakeCanvas();
        center = AddRect(GameObject::Create("Centre", &canvas->transform()), Vec2(0.5f), Vec2(0.5f),
                         Vec2(0.0f), Vec2(10.0f));
        GameObject* panelObject = GameObject::Create("Panel", &canvas->transform());
        panel = AddRect(panelObject, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), Vec2(100.0f));
        snap = canvas->AddComponent<ScrollRectSnap>();
        snap->panel = panel;
        snap->center = center;
        for (int i = 0; i < 5; ++i) {
            buttons[i] = AddRect(GameObject::Create("B", &panelObject->transform()), Vec2(0.5f),
                                 Vec2(0.5f), Vec2(300.0f * i, 0.0f), Vec2(200.0f));
            snap->bttn.push_back(buttons[i]);
        }
        // The row counts as dragged until a test calls EndDrag, so panel positions set by hand
        // stay put across frames.
        snap->StartDrag();  // no glide until a test lets go
        Frame();
    }

    RectTransform* center = nullptr;
    RectTransform* panel = nullptr;
    ScrollRectSnap* snap = nullptr;
    std::array<RectTransform*, 5> buttons{};
};

// A jump covers the whole row, 5 x 300 = 1500 units: button 0 goes from 0 to 1500, and button 4
// from 1200 to -300. The neighbours lie 1000 from the centre in these cases and must not move.
TEST_F(SnapRow, AButtonFarBehindOnEitherSideJumpsToTheOtherEnd) {
    EXPECT_EQ(snap->spacing(), 300);
    struct Case {
        float panelX;
        int jumper;
        float jumpsTo;
    };
    // Panel at -1300: button 0 lies 1300 left of the centre. Panel at +100:
    // button 4 lies 1300 right of it.
    for (Case c : {Case{-1300.0f, 0, 1500.0f}, Case{100.0f, 4, -300.0f}}) {
        // The previous case left a button at its new end, so the row is laid out afresh.
        for (int i = 0; i < 5; ++i) buttons[i]->anchoredPosition.x = 300.0f * i;
        panel->anchoredPosition.x = c.panelX;
        Frame();
        for (int i = 0; i < 5; ++i)
            EXPECT_FLOAT_EQ(buttons[i]->anchoredPosition.x, i == c.jumper ? c.jumpsTo : 300.0f * i)
                << "panel at " << c.panelX << ", button " << i;
        EXPECT_FLOAT_EQ(panel->anchoredPosition.x, c.panelX) << "dragged rows do not glide";
    }
}

TEST_F(SnapRow, ReleasedItGlidesOntoTheNearestButtonAndTheHigherIndexWinsATie) {
    // Button 0 is now 150 left of the marker and button 1 is 150 right of it.
    panel->anchoredPosition.x = -150.0f;  // buttons 0 and 1 equally near
    Frame();
    EXPECT_EQ(snap->nearestButton(), 1);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.x, -150.0f);

    snap->EndDrag();
    Frame();
    // One frame covers 5 x 1/60 of the way to -300.
    EXPECT_NEAR(panel->anchoredPosition.x, -150.0f - 150.0f * 5.0f / 60.0f, 1e-3f);
    // Each frame leaves 11/12 of the remaining distance, so the panel nears -300 without landing
    // on it exactly. After 180 more frames the rest is far below the tolerance.
    for (int k = 0; k < 180; ++k) Frame();
    EXPECT_NEAR(panel->anchoredPosition.x, -300.0f, 0.5f);
    // Compared on screen, because the snap has to line up the button itself, not just bring the
    // panel to the expected number.
    EXPECT_NEAR(buttons[1]->ScreenPosition().x, center->ScreenPosition().x, 0.5f);
}

// A vertical list at 540x960 whose rows are 200 units tall; the view's
// origin is its centre.
class SnapList : public UiTest {
  protected:
    SnapList() : UiTest(540, 960) {}

    void SetUp() override {
        GameObject* canvas = MakeCanvas();
        GameObject* viewObject = GameObject::Create("List", &canvas->transform());
        AddRect(viewObject, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), Vec2(800.0f, 1000.0f));
        viewObject->AddComponent<Image>();
        scroll = viewObject->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* contentObject = GameObject::Create("Content", &viewObject->transform());
        content =
            AddRect(contentObject, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 0}, {800, 2000}, {0.5f, 0.0f});
        scroll->content = content;
        // Row centres sit at 100 + 200 * i above the content's bottom, so ten rows fill its 2000
        // units without gaps.
        for (int i = 0; i < 10; ++i)
            rows[i] = AddRect(GameObject::Create("Row", &contentObject->transform()), {0.5f, 0.0f},
                              {0.5f, 0.0f}, {0, 100.0f + 200.0f * i}, {800, 200});
        snap = viewObject->AddComponent<ScrollSnap>();
        snap->scrollRect = scroll;
        snap->contentPanel = content;
        Frame();
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    ScrollSnap* snap = nullptr;
    std::array<RectTransform*, 10> rows{};
};

TEST_F(SnapList, SnapToBringsTheRowToTheViewsOriginAndLeavesOneAlreadyThere) {
    const Vec2 origin = scroll->GetComponent<RectTransform>()->ScreenPosition();
    // Row 7's centre is 1500 units above the content's bottom and the view's centre 500 above its
    // own, so the content has to move down by 1000. No Frame follows, so the move must happen
    // inside the call.
    snap->SnapTo(rows[7]);
    EXPECT_NEAR(rows[7]->ScreenPosition().x, origin.x, 1e-3f);
    EXPECT_NEAR(rows[7]->ScreenPosition().y, origin.y, 1e-3f);

    // Snapping to a row already in place must change nothing, compared exactly so that repeated
    // calls cannot drift. A null target must also leave the content where it is.
    const Vec2 before = content->anchoredPosition;
    snap->SnapTo(rows[7]);
    EXPECT_EQ(content->anchoredPosition, before);
    snap->SnapTo(nullptr);
    EXPECT_EQ(content->anchoredPosition, before);
}

}  // namespace
}  // namespace siphon
