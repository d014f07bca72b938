#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "game/levels/ChunkManager.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::Frames;
using test::GameTest;

// The soil and the loose pieces are made once, shortly after the level wakes;
// what they were made from (a whole baked planet) must not stay as long as the
// planet does.
TEST_F(GameTest, TheLevelLetsGoOfWhatItsSoilAndLoosePiecesWereMadeFrom) {
    std::weak_ptr<int> watch;
    int made = 0;
    SceneManager::Register(1, "Planet", [&watch, &made](Scene&) {
        auto baked = std::make_shared<int>(10);
        watch = baked;
        auto* level = GameObject::Create("Level")->AddComponent<ChunkManager>();
        level->Terrain = Template("Terrain", [baked, &made](GameObject&) { ++made; });
        level->ExtraOres = Template("ExtraOres", [baked, &made](GameObject&) { ++made; });
    });
    ASSERT_TRUE(SceneManager::LoadScene(1));
    EXPECT_FALSE(watch.expired());
    app().StepFrames(Frames(0.2f));
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(GameObject::Find("Terrain"));
    EXPECT_TRUE(GameObject::Find("ExtraOres"));
}

}  // namespace
}  // namespace siphon
