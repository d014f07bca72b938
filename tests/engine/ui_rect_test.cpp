/*
 * Checks the layout arithmetic that turns anchors, pivot, position and size into screen rects, and
 * the canvas scale it rests on. Rects are built in canvas units under a canvas and read back in
 * pixels, with y up from the bottom. ScreenSize sets the window for a scope, so the same objects
 * can be measured at several sizes. The last test goes the other way, from a screen point back to
 * anchored and local positions.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui_test_helpers.h"

namespace siphon {
namespace {

using test::AddRect;
using test::MakeCanvas;
using test::ScreenSize;

// `what` names the case in a failure message, since many cases share these four checks.
void ExpectRect(const Rect& r, Vec2 min, Vec2 max, const char* what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(r.max.x, max.x, 1e-3f) << what;
    EXPECT_NEAR(r.max.y, max.y, 1e-3f) << what;
}

struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Vec2 min1080, max1080;  ///< expected screen rect at 1080x1920; 540x960 is half of it
};

// Size is added to the span between the anchors: stretched over 1080 units, -40 gives 1040,
// centred from 20 to 1060. The position places the pivot: in "pivot offset" the anchor is at 540,
// plus 50 is 590, and pivot x 1 makes that the right edge, so the left is 490.
TEST(RectTransformLayout, AnchorsPivotAndSizeAtTwoScreenSizes) {
    const LayoutCase cases[] = {
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 200},
         {300, 100},
         {100, 200},
         {400, 300}},
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 200},
         {440, 860},
         {640, 1060}},
        {"top-right inset",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {200, 100},
         {870, 1810},
         {1070, 1910}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         {20, 20},
         {1060, 1900}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 150}, {0, 30}, {1080, 180}},
        {"pivot offset", {0.5f, 0}, {0.5f, 0}, {1, 0}, {50, 0}, {100, 40}, {490, 0}, {590, 40}},
    };
    Application app;
    GameObject* canvas = MakeCanvas();
    for (const LayoutCase& c : cases) {
        GameObject* go = GameObject::Create(c.what, &canvas->transform());
        RectTransform* rect = AddRect(go, c.anchorMin, c.anchorMax, c.position, c.size, c.pivot);
        {
            ScreenSize screen(1080, 1920);
            ExpectRect(rect->ScreenRect(), c.min1080, c.max1080, c.what);
        }
        {
            // The same rect is read again after the window changes, so a result kept from
            // 1080x1920 would fail here.
            ScreenSize screen(540, 960);
            ExpectRect(rect->ScreenRect(), c.min1080 * 0.5f, c.max1080 * 0.5f, c.what);
        }
    }
}

TEST(RectTransformLayout, ChildrenFollowTheirParentAndItsScale) {
    ScreenSize screen(540, 960);
    Application app;
    GameObject* canvas = MakeCanvas();
    GameObject* panel = GameObject::Create("Panel", &canvas->transform());
    AddRect(panel, {0, 0}, {0, 0}, {100, 100}, {400, 200}, {0, 0});
    GameObject* label = GameObject::Create("Label", &panel->transform());
    RectTransform* rect = AddRect(label, {0, 0}, {1, 1}, {0, 0}, {-20, -20});
    // Panel: (100,100)-(500,300) canvas units = (50,50)-(250,150) px; label inset 10 units.
    ExpectRect(rect->ScreenRect(), {55, 55}, {245, 145}, "inset label");
    // Doubling the panel about its bottom-left pivot doubles the label too.
    panel->transform().SetLocalScale({2, 2, 1});
    // Scaling covers the inset as well: the panel becomes (100,100)-(900,500) units, the 10-unit
    // inset becomes 20, and (120,120)-(880,480) is halved into pixels.
    ExpectRect(rect->ScreenRect(), {60, 60}, {440, 240}, "scaled panel");
    EXPECT_NEAR(rect->rect().width(), 380.0f, 1e-3f) << "local size ignores scale";
}

TEST(RectTransformLayout, CanvasScalesByTheSmallerRatioSoPortraitLayoutsFit) {
    struct Case {
        int w, h;
        float scale;
        Vec2 canvasSize;
    } cases[] = {{1080, 1920, 1.0f, {1080, 1920}},
                 {540, 960, 0.5f, {1080, 1920}},
                 {1080, 2400, 1.0f, {1080, 2400}},  // a tall phone: extra height
                 {1440, 1920, 1.0f, {1440, 1920}},  // a tablet: extra width
                 {1920, 1080, 0.5625f, {3413.33f, 1920}}};
    Application app;
    Canvas* canvas = MakeCanvas()->GetComponent<Canvas>();
    for (const Case& c : cases) {
        ScreenSize screen(c.w, c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 0.01f) << c.w << "x" << c.h;
    }
}

TEST(RectTransformLayout, ScreenPositionRoundTrips) {
    ScreenSize screen(540, 960);
    Application app;
    GameObject* canvas = MakeCanvas();
    GameObject* go = GameObject::Create("Knob", &canvas->transform());
    RectTransform* rect = AddRect(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    rect->SetScreenPosition({100, 700});
    EXPECT_NEAR(rect->ScreenPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(rect->ScreenPosition().y, 700.0f, 1e-3f);
    // Anchored position counts from the anchor at the screen's centre, x 270 px, in canvas units:
    // -170 px are -340 units.
    EXPECT_NEAR(rect->anchoredPosition.x, (100.0f - 270.0f) * 2.0f, 1e-3f);
    // 10 px right of and 10 px below the knob's centre, which doubles to 20 and -20 in local
    // units.
    Vec2 local = rect->ScreenToLocal({110, 690});
    EXPECT_NEAR(local.x, 20.0f, 1e-3f);
    EXPECT_NEAR(local.y, -20.0f, 1e-3f);
    // The knob is 100 units or 50 px wide, so it reaches 25 px from its centre: x 120 is inside,
    // 130 is 5 px out.
    EXPECT_TRUE(rect->ContainsScreenPoint({120, 720}));
    EXPECT_FALSE(rect->ContainsScreenPoint({130, 700}));
}

}  // namespace
}  // namespace siphon
