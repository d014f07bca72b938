// The planet file's text itself: what a small save looks like, key by key, and
// that the level's own writer puts down that same text.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "game/persistence/SaveDataJson.h"
#include "tests/game/save_test_helpers.h"

namespace siphon {
namespace {

SaveData SmallPlanet() {
    SaveData d;
    d.digChuckDatas = {{"0:1:2", {1.0f, 0.25f, 0.0f}, {0.5f, 0.0f, 0.0f}}, {"3:0:1", {}, {}}};
    d.oreSaveDatas = {{7, Vec3(1.5f, -2.0f, 0.125f), Quat(0.5f, 0.5f, 0.5f, -0.5f)}};
    d.playerStacker = {3, 1, 4};
    d.worker1Stacker = {2};
    d.worker2Stacker = {};
    d.digObjDatas = {{2, 1}, {0, 0}};
    d.cashData = {12, 3};
    d.PowerUps = {true, false};
    d.BombCount = 2;
    d.Progress = 37;
    d.BonusVisited = true;
    d.JetpackCooldown = 1.5f;
    d.BlackholeCooldown = 0.0f;
    d.ExtraDynamiteCooldown = 12.25f;
    d.cashObjStates = {0, 2};
    d.AutoMinerOres = {5};
    return d;
}

// Every key in the order the file has always had; earlier files read with it.
constexpr const char* kSmallPlanetText =
    R"({"digChuckDatas":[{"name":"0:1:2","dug":[1,0.25,0],"digOre":[0.5,0,0]},)"
    R"({"name":"3:0:1","dug":[],"digOre":[]}],)"
    R"("oreSaveDatas":[{"cost":7,"position":{"x":1.5,"y":-2,"z":0.125},)"
    R"("rotation":{"x":0.5,"y":0.5,"z":-0.5,"w":0.5}}],)"
    R"("playerStacker":[3,1,4],"worker1Stacker":[2],"worker2Stacker":[],)"
    R"("digObjDatas":[{"Part":2,"Crack":1},{"Part":0,"Crack":0}],)"
    R"("cashData":{"objects":12,"lastCost":3},"PowerUps":[true,false],)"
    R"("BombCount":2,"Progress":37,"BonusVisited":true,)"
    R"("JetpackCooldown":1.5,"BlackholeCooldown":0,"ExtraDynamiteCooldown":12.25,)"
    R"("cashObjStates":[0,2],"AutoMinerOres":[5]})";

TEST(SaveText, ASmallPlanetIsWrittenExactlyAsBefore) {
    EXPECT_EQ(SaveDataText(SmallPlanet()), kSmallPlanetText);
}

TEST(SaveText, TheSmallPlanetTextReadsBackWhole) {
    SaveData read;
    SaveReadReport report = ReadSaveData(kSmallPlanetText, read);
    EXPECT_TRUE(report.parsed);
    EXPECT_TRUE(report.problems.empty());
    test::ExpectSameState(read, SmallPlanet(), 1e-6f);
    EXPECT_EQ(read.oreSaveDatas.at(0).rotation, Quat(0.5f, 0.5f, 0.5f, -0.5f));
}

class LevelSaveText : public test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        app().AddService(std::make_unique<PhysicsWorld>());
    }
};

TEST_F(LevelSaveText, TheLevelWritesTheSameTextAsTheReferenceWriter) {
    // The level keeps each chunk's text ready between saves; the file must be
    // what writing the whole state afresh gives, key for key.
    StartOnPlanet();
    Level().UpdateCash(40);
    Level().LoadProgress(12);
    app().SetFocus(false);
    const std::string first = ReadWhole(folder() / "Planet 1.dat");
    EXPECT_EQ(first, SaveDataText(test::Saver().Collect()));
    app().SetFocus(true);
    app().StepFrames(30);
    app().SetFocus(false);
    EXPECT_EQ(ReadWhole(folder() / "Planet 1.dat"), SaveDataText(test::Saver().Collect()));
}

}  // namespace
}  // namespace siphon
