/*
 * Tests point lights in two ways: by the list PointLight::Nearest picks for an eye position, and
 * by the pixels of rendered frames. Lamp builds the lights for both. The rendering part uses a
 * fixture that sets up a camera, places grey squares and reads back the red channel at their
 * centres, comparing frames before, during and after a lamp shines.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "engine/render/Primitives.h"
#include "tests/engine/render_gl_fixture.h"

namespace siphon {
namespace {

using test::GlFixture;

PointLight* Lamp(Vec3 at, float range, float intensity = 1.0f) {
    auto* go = GameObject::Create("Lamp");
    go->transform().SetPosition(at);
    auto* light = go->AddComponent<PointLight>();
    light->range = range;
    light->intensity = intensity;
    return light;
}

// Lamps are ranked by distance minus range, not by distance. The one 12 away with range 10 scores
// 2 and beats the one 5 away with range 1, which scores 4. Six of the eight qualify, so those
// scoring 19 and 28 are cut.
TEST(PointLightChoice, NearestReachFirstAtMostFourAndNoneThatLightNothing) {
    Application app;
    Lamp({30, 0, 0}, 2.0f);                      // reach 28 m away
    Lamp({5, 0, 0}, 1.0f);                       // 4
    Lamp({0, 0, 12}, 10.0f);                     // 2
    Lamp({1, 0, 0}, 4.0f, 0.0f);                 // dark: left out
    Lamp({0, 3, 0}, 0.0f);                       // no reach: left out
    Lamp({-8, 0, 0}, 1.0f);                      // 7
    PointLight* around = Lamp({0, 0, 0}, 0.5f);  // the eye stands inside it
    Lamp({0, -20, 0}, 1.0f);                     // 19
    std::vector<const PointLight*> chosen;
    PointLight::Nearest(Vec3(0.0f), chosen);
    ASSERT_EQ(chosen.size(), 4u);
    EXPECT_EQ(chosen[0], around);
    const float reach[] = {-0.5f, 2.0f, 4.0f, 7.0f};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(glm::length(chosen[i]->transform().position()) - chosen[i]->range, reach[i],
                    1e-4f)
            << i;
}

class RenderPointLight : public GlFixture {
  protected:
    void SetUp() override {
        GlFixture::SetUp();
        // The base SetUp can leave app_ null, in which case no scene is built and camera_ stays
        // null.
        if (!app_) return;
        auto* go = GameObject::Create("Camera");
        go->tag = "MainCamera";
        go->transform().SetPosition({0, 0, -10});
        camera_ = go->AddComponent<Camera>();
        camera_->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    }
    /// A grey lit square at x, facing the camera; returns its centre on screen.
    Vec3 Square(float x, bool unlit = false) {
        auto material = std::make_shared<Material>("Grey", Vec4(0.5f, 0.5f, 0.5f, 1.0f));
        material->unlit = unlit;
        auto* go = GameObject::Create("Square");
        go->transform().SetPosition({x, 0, 0});
        go->AddComponent<MeshRenderer>(MakeQuad(1.5f), material);
        return camera_->WorldToScreenPoint({x, 0, 0});
    }
    // Cuts the screen position down to whole pixels; its z is not used.
    int Red(Vec3 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)).r; }
    Camera* camera_ = nullptr;
};

TEST_F(RenderPointLight, BrightensWhatItReachesAndNothingElse) {
    const Vec3 near = Square(-2.0f), far = Square(2.0f), glow = Square(0.0f, true);
    app_->Step(1.0f / 60.0f);
    // Read from a frame drawn before the lamp exists, so later differences come from the lamp.
    const int nearBefore = Red(near), farBefore = Red(far), glowBefore = Red(glow);
    // The lamp is 1 from the near square's centre and about 4.12 from the far one, beyond its
    // range of 3. The glowing square is about 2.24 away, within range, so its unlit flag alone
    // keeps it unchanged.
    PointLight* lamp = Lamp({-2.0f, 0.0f, -1.0f}, 3.0f, 1.5f);
    lamp->color = Vec3(1.0f, 0.2f, 0.2f);
    app_->Step(1.0f / 60.0f);
    EXPECT_GT(Red(near), nearBefore + 25) << "lit by the lamp a metre in front of it";
    EXPECT_NEAR(Red(far), farBefore, 2) << "out of the lamp's reach";
    EXPECT_NEAR(Red(glow), glowBefore, 2) << "unlit surfaces take no light";
    lamp->SetEnabled(false);
    app_->Step(1.0f / 60.0f);
    EXPECT_NEAR(Red(near), nearBefore, 2) << "a switched-off lamp leaves no trace";
}

}  // namespace
}  // namespace siphon
