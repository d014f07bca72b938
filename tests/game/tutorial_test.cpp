#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "game/core/Layers.h"
#include "game/core/PrefKeys.h"
#include "game/meta/Tut.h"
#include "game/ore/Stacker.h"
#include "game/player/PlayerCamera.h"
#include "game/ui/GameCanvas.h"
#include "tests/engine/physics_test_helpers.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::Frames;

// The real planet 1 of a new player; the stack is filled and emptied by hand.
class TutorialTest : public test::GameTest {
  protected:
    static Stacker& Stack() { return *FindObjectOfType<Stacker>(true); }
    static PlayerCamera& Camera() { return *FindObjectOfType<PlayerCamera>(true); }
    // An empty stack whose capacity drops to nothing reads as full.
    static void SetFull(bool full) { Stack().MaxCount = full ? 0 : 20; }
};

TEST_F(TutorialTest, ShowsEachStationInTurnAndFinishesOnce) {
    StartOnPlanet();
    Tut* tut = FindObjectOfType<Tut>(true);
    ASSERT_NE(tut, nullptr);
    const Ref<GameObject> home = Camera().target;
    app().StepFrames(60);
    EXPECT_EQ(tut->state, 0);

    SetFull(true);  // the first full stack: off to the selling station
    app().StepFrames(1);
    EXPECT_EQ(tut->state, 1);
    EXPECT_TRUE(tut->FullCanvas->activeSelf());
    EXPECT_TRUE(tut->Line->activeSelf());
    app().StepFrames(Frames(1.5f));
    EXPECT_EQ(Camera().target.Get(), tut->camTarget.Get());  // the camera is borrowed
    app().StepFrames(Frames(5.0f));
    // Back home; nothing on the stack's anchor, so the upgrade station comes next.
    EXPECT_GE(tut->state, 3);

    app().StepFrames(Frames(10.0f));  // the upgrade station's and the shop's pans
    EXPECT_EQ(tut->state, 6);
    EXPECT_FALSE(tut->panning());
    EXPECT_EQ(Camera().target.Get(), home.Get());
    EXPECT_EQ(prefs::kTut.Get(), 0);

    Level().gameCanvas->ShowStar(0);  // the first star: the camera shows the rocket
    app().StepFrames(2);
    EXPECT_EQ(tut->state, 7);
    EXPECT_TRUE(tut->panning());
    EXPECT_FALSE(Level().gameCanvas->QuestButton->activeSelf());
    app().StepFrames(Frames(10.0f));
    EXPECT_EQ(tut->state, 9);
    EXPECT_EQ(prefs::kTut.Get(), 1);
    EXPECT_TRUE(Level().gameCanvas->QuestButton->activeSelf());  // back once the tour ends
    EXPECT_EQ(Camera().target.Get(), home.Get());
}

TEST_F(TutorialTest, StackFullHintTwiceAndUpgradeLineOnce) {
    StartOnPlanet();
    Tut* tut = FindObjectOfType<Tut>(true);
    ASSERT_NE(tut, nullptr);
    for (int round = 0; round < 3; ++round) {
        SetFull(true);
        app().StepFrames(2);
        EXPECT_EQ(tut->Line->activeSelf(), round < 2) << "full stack " << round + 1;
        SetFull(false);
        app().StepFrames(2);
        EXPECT_FALSE(tut->Line->activeSelf());
    }
    // The guide line runs from the selling station to the player.
    const auto& points = tut->lRenderer->positions;
    ASSERT_GE(points.size(), 2u);
    const Vec3 end = tut->Line->transform().position() + points.back();
    const Vec3 player = tut->player->transform().position();
    EXPECT_NEAR(end.x, player.x, 0.05f);
    EXPECT_NEAR(end.z, player.z, 0.05f);

    for (int round = 0; round < 2; ++round) {
        tut->upHl->SetActive(true);
        app().StepFrames(2);
        EXPECT_EQ(tut->Line1->activeSelf(), round == 0);
        tut->upHl->SetActive(false);
        app().StepFrames(2);
        EXPECT_FALSE(tut->Line1->activeSelf());
    }
}

// Cash enough for an upgrade from the first frame lights the upgrade marker
// at once: a finished tour shows no line for it either.
TEST_F(TutorialTest, APlayerWhoFinishedItSeesNoPansAndNoLines) {
    prefs::kTut.Set(1);
    prefs::kCash.Set(5000);
    StartOnPlanet();
    const Ref<GameObject> home = Camera().target;
    SetFull(true);
    app().StepFrames(Frames(3.0f));
    EXPECT_EQ(FindObjectOfType<Tut>(true), nullptr);
    EXPECT_EQ(Camera().target.Get(), home.Get());
    ASSERT_TRUE(Level().UpgradeHighLight->activeInHierarchy());
    for (LineRenderer* line : FindObjectsOfType<LineRenderer>()) {
        const std::string_view name = line->gameObject()->name;
        EXPECT_TRUE(name != "SellGuide" && name != "UpgradeGuide") << name << " shows";
    }
}

// A station on the floor, a bank of soil a metre higher between it and the
// player: the line climbs over the bank instead of running through it.
TEST(GuideLine, BendsOverTheSoilBetweenTheStationAndThePlayer) {
    test::PhysicsApp w;
    GameObject* floor = test::MakeBox("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(40.0f, 1.0f, 40.0f));
    floor->layer = Layers::kGround;
    GameObject* bank = test::MakeBox("Bank", Vec3(5.0f, 0.5f, 0.0f), Vec3(4.0f, 1.0f, 4.0f));
    bank->layer = Layers::kTiles;
    GameObject* station = GameObject::Create("Station");
    station->transform().SetPosition(Vec3(0.0f, 0.35f, 0.0f));
    auto* line = station->AddComponent<LineRenderer>();
    GameObject* player = GameObject::Create("Player");
    player->transform().SetPosition(Vec3(10.0f, 0.5f, 0.0f));
    w.Step();

    AimGuideLine(*line, *player);
    const std::vector<Vec3> points = line->WorldPositions();
    ASSERT_GE(points.size(), 5u);
    EXPECT_NEAR(points.back().x, 10.0f, 1e-4f);
    EXPECT_NEAR(points.back().y, kGuideLift, 0.01f);  // down on the floor again by the player
    int overTheBank = 0;
    for (const Vec3& p : points) {
        if (p.x < 3.0f || p.x > 7.0f) continue;
        EXPECT_NEAR(p.y, 1.0f + kGuideLift, 0.01f) << "at x " << p.x;
        ++overTheBank;
    }
    EXPECT_GE(overTheBank, 2);
}

}  // namespace
}  // namespace siphon
