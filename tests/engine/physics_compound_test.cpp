// A body resting on one child of a large group of static colliders (a soil
// chunk's tile markers): it touches the child under it, keeps resting while
// other children move or go, and falls once its own child sinks.
#include <gtest/gtest.h>

#include "tests/engine/physics_test_helpers.h"

namespace siphon::test {
namespace {

class CompoundTest : public PhysicsTest {
  protected:
    // A 20 x 20 field of tiles 0.5 m apart under one parent, and a ball
    // dropped onto tile 210 (row 10, column 10).
    void SetUp() override {
        field = GameObject::Create("Field");
        for (int i = 0; i < 400; ++i)
            tiles.push_back(MakeBox(Numbered("T", i).c_str(),
                                    Vec3(0.5f * (i % 20), 0.0f, 0.5f * (i / 20)),
                                    Vec3(0.45f, 0.2f, 0.45f), &field->transform()));
        ball = MakeSphere("Ball", Vec3(5.0f, 0.6f, 5.0f), 0.1f);
        body = ball->AddComponent<Rigidbody>();
        log = ball->AddComponent<ContactLog>();
        Step(50);
    }
    float Height() const { return ball->transform().position().y; }

    GameObject* field = nullptr;
    std::vector<GameObject*> tiles;
    GameObject* ball = nullptr;
    Rigidbody* body = nullptr;
    ContactLog* log = nullptr;
};

TEST_F(CompoundTest, ABallLandsOnTheTileUnderItAndNamesIt) {
    EXPECT_NEAR(Height(), 0.2f, 0.02f);
    EXPECT_EQ(log->collisions["T210"], 1);
    EXPECT_EQ(log->collisions.size(), 1u) << "only the tile under it was touched";
}

TEST_F(CompoundTest, OtherTilesMovingOrGoingLeaveItResting) {
    const float rest = Height();
    for (int k = 0; k < 10; ++k) {
        tiles[k]->transform().SetPosition(tiles[k]->transform().position() - Vec3(0, 0.1f, 0));
        DestroyImmediate(tiles[390 + k]);
        body->WakeUp();
        Step(5);
        ASSERT_NEAR(Height(), rest, 0.01f) << "after change " << k;
    }
    EXPECT_EQ(log->collisions["T210"], 1) << "its contact was kept, not made again";
}

TEST_F(CompoundTest, ItsOwnTileSinkingLetsItFallOntoTheOneBelow) {
    tiles[210]->transform().SetPosition(Vec3(5.0f, -1.0f, 5.0f));
    Step(50);
    EXPECT_NEAR(Height(), -1.0f + 0.2f, 0.02f);
    EXPECT_EQ(log->collisions["T210"], 2) << "a new landing on the sunk tile";
}

}  // namespace
}  // namespace siphon::test
