#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/WorldLabel.h"
#include "tests/engine/ui_test_helpers.h"

namespace siphon {
namespace {

// A sign over a point the camera sees at a chosen spot of a 540 x 960 screen.
struct SignRig {
    test::ScreenSize screen{540, 960};
    Application app;
    Camera* camera = nullptr;
    GameObject* station = nullptr;
    RectTransform* rect = nullptr;
    GameObject* canvas = nullptr;

    explicit SignRig(float signWidth) {
        World::BuildScope scope;
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        station = GameObject::Create("Station");
        canvas = test::MakeCanvas();
        GameObject* sign = GameObject::Create("Sign", &canvas->transform());
        rect = test::AddRect(sign, Vec2(0.0f), Vec2(0.0f), Vec2(-10000.0f), Vec2(signWidth, 90));
        auto* label = sign->AddComponent<WorldLabel>();
        label->target = station;
        label->offset = Vec3(0.0f);
        label->keepClearOf = canvas;
    }
    /// The sign's centre on screen once the station stands where the camera sees `at`.
    Vec2 SignAt(Vec2 at) {
        station->transform().SetPosition(camera->ScreenToWorldPoint(Vec3(at, 10.0f)));
        app.Step(Application::kHeadlessFrameTime);
        return rect->ScreenRect().center();
    }
};

TEST(WorldLabelTest, ASignNearASideSlidesInWholeAndAPointOffTheSideHasNone) {
    // The canvas lays out 1080 units across, so a 400-unit sign is 200 pixels wide here, and
    // the counters hang 340 units (170 px) down from the top, to 790 px up the screen.
    struct Case {
        float signWidth;  ///< canvas units
        float pointX, pointY;
        float expectedX;  ///< the sign's centre in pixels; below zero: parked out of sight
    };
    const float margin = 0.02f * 540.0f;
    const Case cases[] = {
        {400, 270, 400, 270},                 // in the middle: right over its point
        {400, 400, 400, 400},                 // whole already
        {400, 530, 400, 540 - margin - 100},  // its right end would be cut off
        {400, 4, 400, margin + 100},          // and its left end
        {400, 560, 400, -1},                  // the point is off the right side
        {400, -15, 400, -1},                  // and off the left
        {1200, 500, 400, 270},                // wider than the screen: centred on it
        {400, 270, 760, 270},                 // its top (782) just under the counters
        {400, 270, 770, -1},                  // its top (792) among them
    };
    for (const Case& c : cases) {
        SignRig rig(c.signWidth);
        const Vec2 centre = rig.SignAt(Vec2(c.pointX, c.pointY));
        if (c.expectedX < 0.0f) {
            EXPECT_LT(centre.x, -1000.0f) << "point at " << c.pointX << ", " << c.pointY;
        } else {
            EXPECT_NEAR(rig.rect->ScreenRect().width(), c.signWidth * 0.5f, 0.5f);
            EXPECT_NEAR(centre.x, c.expectedX, 0.5f) << "point at " << c.pointX;
            EXPECT_NEAR(centre.y, c.pointY, 0.5f) << "it keeps the point's height";
        }
    }
}

// A button down the left side, 20 to 95 px across and 500 to 575 px up (in canvas units,
// twice that), as the settings button stands in the game's column.
TEST(WorldLabelTest, ASignSlidesOffAButtonItWouldHideBehindOrGoesWhenThereIsNoRoom) {
    struct Case {
        float signWidth;  ///< canvas units
        float pointX, pointY;
        float expectedX;  ///< below zero: parked out of sight
    };
    const float margin = 0.02f * 540.0f;
    const Case cases[] = {
        {200, 60, 520, 95 + margin + 50},  // over the button: moved to its right
        {200, 60, 300, 60 + 0},            // below the button: where it was (kept off the edge)
        {200, 200, 520, 200},              // beside it: untouched
        {1000, 300, 520, -1},              // too wide to fit beside it
    };
    for (const Case& c : cases) {
        SignRig rig(c.signWidth);
        test::MakeButton(rig.canvas, "Settings", Vec2(40, 1000), Vec2(150, 150));
        const Vec2 centre = rig.SignAt(Vec2(c.pointX, c.pointY));
        if (c.expectedX < 0.0f)
            EXPECT_LT(centre.x, -1000.0f) << "point at " << c.pointX;
        else
            EXPECT_NEAR(centre.x, std::max(c.expectedX, margin + 50), 0.5f)
                << "point at " << c.pointX << ", " << c.pointY;
    }
}

}  // namespace
}  // namespace siphon
