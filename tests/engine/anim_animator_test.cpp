/*
 * Uses Animator as a plain store: triggers, typed parameters and layer weights go in by name or
 * index and are read back. The tests create an Application first and then put the animator on a
 * fresh object, so nothing carries over through the component. Writes of the wrong type or of NaN
 * are expected to leave the stored value alone and show up in the log.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Animator.h"

namespace siphon {
namespace {

TEST(Animator, TriggersStaySetUntilConsumedOrReset) {
    Application app;
    auto* animator = GameObject::Create("Player")->AddComponent<Animator>();
    EXPECT_FALSE(animator->IsTriggerSet("VehicleChange"));
    animator->SetTrigger("VehicleChange");
    app.StepFrames(3);
    EXPECT_TRUE(animator->IsTriggerSet("VehicleChange")) << "frames pass, the trigger waits";
    EXPECT_TRUE(animator->ConsumeTrigger("VehicleChange"));
    EXPECT_FALSE(animator->ConsumeTrigger("VehicleChange")) << "one set, one reaction";
    animator->SetTrigger("JetPack");
    animator->ResetTrigger("JetPack");
    EXPECT_FALSE(animator->ConsumeTrigger("JetPack"));
}

TEST(Animator, ParametersKeepTheirValuesAndTypes) {
    Application app;
    auto* animator = GameObject::Create("Player")->AddComponent<Animator>();
    animator->SetFloat("Speed", 0.75f);
    animator->SetInteger("Vehicle", 2);
    animator->SetBool("Active", true);
    EXPECT_EQ(animator->GetFloat("Speed"), 0.75f);
    EXPECT_EQ(animator->GetInteger("Vehicle"), 2);
    EXPECT_TRUE(animator->GetBool("Active"));
    EXPECT_EQ(animator->GetFloat("Missing"), 0.0f);
    EXPECT_FALSE(animator->HasParameter("Missing")) << "reading creates nothing";
    // Speed, Vehicle and Active; the read of Missing must not have added a fourth.
    EXPECT_EQ(animator->parameters().size(), 3u);

    LogCapture log;
    animator->SetBool("Speed", true);  // Speed is a float
    animator->SetBool("Speed", true);  // logged once, not every frame
    EXPECT_EQ(animator->GetFloat("Speed"), 0.75f);
    // The first write made Speed a float, so reading it as a bool gives false, not a conversion of
    // 0.75.
    EXPECT_FALSE(animator->GetBool("Speed"));
    animator->SetFloat("Speed", std::nanf(""));
    EXPECT_EQ(animator->GetFloat("Speed"), 0.75f);
    // Four calls above misuse Speed, yet two lines are expected, so repeats stay quiet.
    EXPECT_EQ(log.Count("Animator 'Player'"), 2);
}

TEST(Animator, LayerWeightsDefaultAndClamp) {
    Application app;
    auto* animator = GameObject::Create("Player")->AddComponent<Animator>();
    EXPECT_EQ(animator->GetLayerWeight(0), 1.0f);
    // An unset weight reads 1 for layer 0 but 0 for layer 1.
    EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);
    animator->SetLayerWeight(1, 0.9f);
    EXPECT_EQ(animator->GetLayerWeight(1), 0.9f);
    animator->SetLayerWeight(1, 3.0f);
    EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);
    LogCapture log;
    animator->SetLayerWeight(-1, 0.5f);
    EXPECT_TRUE(log.Contains("layer -1"));
}

}  // namespace
}  // namespace siphon
