/*
 * Writes a filled SaveData record to JSON text, reads that text into a default record and compares
 * the two. Everything happens in memory through SaveDataText and ReadSaveData, with no planet file
 * or running level. The comparisons go field by field first, so a failure points at the field, and
 * end with the whole text, which also covers members not compared singly.
 */
#include <gtest/gtest.h>

#include "game/persistence/SaveDataJson.h"

namespace siphon {
namespace {

// Every field away from its default, so a field written and not read back
// (or read into the wrong place) shows.
SaveData EveryFieldSet() {
    SaveData d;
    d.digChuckDatas = {{"1:2:3", {1.0f, 0.25f}, {0.5f, 0.0f}}};
    d.oreSaveDatas = {{7, Vec3(1.0f, 2.0f, 3.0f), Quat(0.0f, 1.0f, 0.0f, 0.0f)}};
    d.playerStacker = {1, 2, 3};
    d.worker1Stacker = {4};
    d.worker2Stacker = {5, 6};
    // The two numbers differ within each pair, so a swap shows: the first Part would read 1
    // instead of 2, the second Crack 0 instead of 3.
    d.digObjDatas = {{2, 1}, {0, 3}};
    d.cashData = {12, 3};
    d.PowerUps = {true, false, true};
    d.BombCount = 4;
    d.Progress = 321;
    d.BonusVisited = true;
    // Distinct values reveal swapped cooldowns, and halves are exact in binary, so plain equality
    // works.
    d.JetpackCooldown = 1.5f;
    d.BlackholeCooldown = 2.5f;
    d.ExtraDynamiteCooldown = 3.5f;
    d.cashObjStates = {0, 2};
    d.AutoMinerOres = {9, 10};
    return d;
}

TEST(SaveFields, EveryFieldWrittenIsReadBack) {
    const SaveData written = EveryFieldSet();
    SaveData read;
    const SaveReadReport report = ReadSaveData(SaveDataText(written), read);
    ASSERT_TRUE(report.parsed);
    // The message is evaluated only on failure, when the list has a first entry; front() on an
    // empty vector is undefined.
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    ASSERT_EQ(read.digChuckDatas.size(), 1u);
    EXPECT_EQ(read.digChuckDatas[0].name, "1:2:3");
    EXPECT_EQ(read.digChuckDatas[0].dug, written.digChuckDatas[0].dug);
    EXPECT_EQ(read.digChuckDatas[0].digOre, written.digChuckDatas[0].digOre);
    ASSERT_EQ(read.oreSaveDatas.size(), 1u);
    EXPECT_EQ(read.oreSaveDatas[0].cost, 7);
    EXPECT_EQ(read.oreSaveDatas[0].position, written.oreSaveDatas[0].position);
    EXPECT_EQ(read.oreSaveDatas[0].rotation, written.oreSaveDatas[0].rotation);
    EXPECT_EQ(read.playerStacker, written.playerStacker);
    EXPECT_EQ(read.worker1Stacker, written.worker1Stacker);
    EXPECT_EQ(read.worker2Stacker, written.worker2Stacker);
    ASSERT_EQ(read.digObjDatas.size(), 2u);
    EXPECT_EQ(read.digObjDatas[0].Part, 2);
    EXPECT_EQ(read.digObjDatas[1].Crack, 3);
    EXPECT_EQ(read.cashData.objects, 12);
    EXPECT_EQ(read.cashData.lastCost, 3);
    EXPECT_EQ(read.PowerUps, written.PowerUps);
    EXPECT_EQ(read.BombCount, 4);
    EXPECT_EQ(read.Progress, 321);
    EXPECT_TRUE(read.BonusVisited);
    EXPECT_EQ(read.JetpackCooldown, 1.5f);
    EXPECT_EQ(read.BlackholeCooldown, 2.5f);
    EXPECT_EQ(read.ExtraDynamiteCooldown, 3.5f);
    EXPECT_EQ(read.cashObjStates, written.cashObjStates);
    EXPECT_EQ(read.AutoMinerOres, written.AutoMinerOres);
    // Written again, the record gives the same text: nothing was lost on the way.
    EXPECT_EQ(SaveDataText(read), SaveDataText(written));
}

}  // namespace
}  // namespace siphon
