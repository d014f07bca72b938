/*
 * Reaches the running level's SaveDataManager and compares two SaveData values with gtest checks.
 * List lengths are asserted before the lists are walked by index, so a length mismatch ends the
 * comparison instead of reading past the shorter list. Other mismatches are reported and the
 * comparison goes on. A failed ASSERT returns from the helper alone, so the calling test still
 * runs its next line.
 */
#pragma once
// Helpers for the planet-file tests: the file of planet 1, the level's save
// manager, and a field-by-field comparison of two saved states.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/SaveData.h"
#include "game/levels/ChunkManager.h"
#include "game/persistence/SaveDataManager.h"
#include "tests/game/game_test_helpers.h"

namespace siphon::test {

// Needs a level that is already running with its saveDataManager set, since the cast's result is
// dereferenced directly.
inline SaveDataManager& Saver() {
    return *dynamic_cast<SaveDataManager*>(ChunkManager::Instance()->saveDataManager.component());
}

/// Every saved field equal; loose pieces, matched by cost alone in the file,
/// are compared as sorted lists with `tolerance` metres of settling.
inline void ExpectSameState(const SaveData& a, const SaveData& b, float tolerance = 0.02f) {
    ASSERT_EQ(a.digChuckDatas.size(), b.digChuckDatas.size());
    for (std::size_t k = 0; k < a.digChuckDatas.size(); ++k) {
        EXPECT_EQ(a.digChuckDatas[k].name, b.digChuckDatas[k].name);
        EXPECT_EQ(a.digChuckDatas[k].dug, b.digChuckDatas[k].dug) << "chunk " << k;
        EXPECT_EQ(a.digChuckDatas[k].digOre, b.digChuckDatas[k].digOre) << "chunk " << k;
    }
    // Takes its list by value, so the caller's SaveData keeps its own order. Cost decides first,
    // then x, then z: two pieces of cost 7 at x 1.5 and x -2 come out as -2, 1.5 whichever was
    // saved first.
    auto sorted = [](std::vector<OreSaveData> list) {
        std::sort(list.begin(), list.end(), [](const OreSaveData& x, const OreSaveData& y) {
            if (x.cost != y.cost) return x.cost < y.cost;
            if (x.position.x != y.position.x) return x.position.x < y.position.x;
            return x.position.z < y.position.z;
        });
        return list;
    };
    auto oa = sorted(a.oreSaveDatas), ob = sorted(b.oreSaveDatas);
    ASSERT_EQ(oa.size(), ob.size());
    for (std::size_t k = 0; k < oa.size(); ++k) {
        EXPECT_EQ(oa[k].cost, ob[k].cost);
        // The comparison is strict, so a tolerance of 0 would fail even for identical positions.
        // Rotation is not compared; a test that cares about it checks it separately.
        EXPECT_LT(glm::distance(oa[k].position, ob[k].position), tolerance) << "piece " << k;
    }
    EXPECT_EQ(a.playerStacker, b.playerStacker);
    EXPECT_EQ(a.worker1Stacker, b.worker1Stacker);
    EXPECT_EQ(a.worker2Stacker, b.worker2Stacker);
    ASSERT_EQ(a.digObjDatas.size(), b.digObjDatas.size());
    for (std::size_t k = 0; k < a.digObjDatas.size(); ++k) {
        EXPECT_EQ(a.digObjDatas[k].Part, b.digObjDatas[k].Part);
        EXPECT_EQ(a.digObjDatas[k].Crack, b.digObjDatas[k].Crack);
    }
    EXPECT_EQ(a.cashData.objects, b.cashData.objects);
    EXPECT_EQ(a.cashData.lastCost, b.cashData.lastCost);
    EXPECT_EQ(a.PowerUps, b.PowerUps);
    EXPECT_EQ(a.BombCount, b.BombCount);
    EXPECT_EQ(a.Progress, b.Progress);
    EXPECT_EQ(a.BonusVisited, b.BonusVisited);
    EXPECT_EQ(a.JetpackCooldown, b.JetpackCooldown);
    EXPECT_EQ(a.BlackholeCooldown, b.BlackholeCooldown);
    EXPECT_EQ(a.ExtraDynamiteCooldown, b.ExtraDynamiteCooldown);
    EXPECT_EQ(a.cashObjStates, b.cashObjStates);
    EXPECT_EQ(a.AutoMinerOres, b.AutoMinerOres);
}

}  // namespace siphon::test
