/*
 * Checks that the base's controller carries its colour, text and lamp settings onto a model as
 * frames pass, and that BuildOutpost stands such a model on a planet's rim. The controller tests
 * assemble a small model by hand, change the settings on the controller and step a frame before
 * looking at the materials, label and light. The outpost test makes up a rim from plain geometry,
 * so the expected place can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "content/models/BaseOutpost.h"
#include "content/planets/PlanetData.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Text.h"
#include "game/devtools/SCG_Base_Controller.h"

namespace siphon {
namespace {

class BaseColours : public ::testing::Test {
  protected:
    BaseColours() {
        // The parts and the lamp are created under root before the controller is added, so they
        // exist whenever it looks for them. The label stands outside root and has to be assigned.
        root = GameObject::Create("Base");
        base = Part("Floor");
        walls = Part("Walls");
        light = GameObject::Create("Lamp", &root->transform())->AddComponent<PointLight>();
        label = GameObject::Create("Sign")->AddComponent<Text>();
        look = root->AddComponent<SCG_Base_Controller>();
        look->label = label;
    }
    // The material is shared between the renderer and the fixture, so a test can still read its
    // colour after the part has been destroyed.
    std::shared_ptr<Material> Part(const char* name) {
        auto material = std::make_shared<Material>(name);
        GameObject::Create(name, &root->transform())
            ->AddComponent<MeshRenderer>(MakeCube(), material);
        return material;
    }

    // Being a member, it is built before the constructor body creates any objects. The raw
    // pointers below own nothing.
    Application app;
    GameObject* root = nullptr;
    std::shared_ptr<Material> base, walls;
    PointLight* light = nullptr;
    Text* label = nullptr;
    SCG_Base_Controller* look = nullptr;
};

TEST_F(BaseColours, EveryFrameTheSettingsReachTheModelItsLabelAndItsLamp) {
    // Nothing has been set yet, so this frame shows the controller's defaults.
    app.Step(Application::kHeadlessFrameTime);
    EXPECT_EQ(base->color, Vec4(0.235f, 0.235f, 0.235f, 1.0f));
    EXPECT_EQ(walls->color, Vec4(1.0f));
    EXPECT_EQ(label->color, Vec4(1.0f));
    EXPECT_FLOAT_EQ(light->intensity, 1.0f);

    // Retinted while running: the next frame shows it.
    look->baseColor = Vec4(0.1f, 0.2f, 0.3f, 1.0f);
    look->wallsColor = Vec4(0.9f, 0.5f, 0.1f, 1.0f);
    look->baseText = "HQ";
    look->textColor = Vec4(1.0f, 0.8f, 0.0f, 1.0f);
    look->lightColor = Vec4(1.0f, 0.5f, 0.25f, 1.0f);
    look->lightIntensity = 2.5f;
    app.Step(Application::kHeadlessFrameTime);
    EXPECT_EQ(base->color, look->baseColor);
    EXPECT_EQ(walls->color, look->wallsColor);
    EXPECT_EQ(label->text, "HQ");
    EXPECT_EQ(label->color, look->textColor);
    // The setting has four components and the light three, so the alpha is dropped.
    EXPECT_EQ(light->color, Vec3(1.0f, 0.5f, 0.25f));
    EXPECT_FLOAT_EQ(light->intensity, 2.5f);
}

TEST_F(BaseColours, AModelMissingItsPartsStillColoursWhatIsThere) {
    DestroyImmediate(root->transform().Find("Walls")->gameObject());
    DestroyImmediate(light->gameObject());
    DestroyImmediate(label->gameObject());
    look->baseColor = Vec4(0.5f, 0.0f, 0.0f, 1.0f);
    // look->label was pointed at the label just destroyed, so these frames also run with a
    // reference whose object is gone.
    app.StepFrames(2);
    EXPECT_EQ(base->color, look->baseColor);
    EXPECT_EQ(walls->color, Vec4(1.0f)) << "the removed part's material is left alone";
}

TEST(BaseOutpost, StandsOnTheRimLipNearTheWantedSideWithItsPartsInOrder) {
    Application app;
    // A rim of 16 segments 10 m from the axis, its lip 2 m up.
    PlanetData planet;
    for (int k = 0; k < 16; ++k) {
        const float a = 6.2831853f * k / 16.0f;
        const Vec3 out(std::cos(a), 0.0f, std::sin(a));
        // Four points for each segment, going over the lip: inner foot, inner edge, outer edge,
        // and a point below on the outside. The lip is flat at a height of 2 and runs from 10 to
        // 10.8.
        for (Vec3 v : {out * 10.0f, out * 10.0f + Vec3(0, 2, 0), out * 10.8f + Vec3(0, 2, 0),
                       out * 10.8f - Vec3(0, 1, 0)})
            planet.rim.vertices.push_back(v);
    }
    // The wanted point only gives a direction, +z, which segment 4 of 16 meets exactly at a
    // quarter turn. The outpost stands in the middle of the lip there, at (10 + 10.8) / 2 = 10.4,
    // not at the 5 asked for.
    SCG_Base_Controller* look = BuildOutpost(planet, Vec3(0.0f, 0.0f, 5.0f), nullptr);
    ASSERT_NE(look, nullptr);
    const Vec3 at = look->transform().position();
    EXPECT_NEAR(at.x, 0.0f, 1e-3f);
    EXPECT_NEAR(at.y, 2.0f, 1e-3f);
    EXPECT_NEAR(at.z, 10.4f, 1e-3f);
    // It stands out along +z, so a forward close to -z looks back towards the axis.
    EXPECT_LT(glm::dot(look->transform().forward(), Vec3(0, 0, 1)), -0.99f) << "door to the cap";
    const auto parts = look->gameObject()->GetComponentsInChildren<MeshRenderer>();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->gameObject()->name, "Base");
    EXPECT_EQ(parts[1]->gameObject()->name, "Walls");
    EXPECT_NE(look->GetComponentInChildren<PointLight>(), nullptr);

    PlanetData bare;
    EXPECT_EQ(BuildOutpost(bare, Vec3(1.0f), nullptr), nullptr) << "no rim, no outpost";
}

}  // namespace
}  // namespace siphon
