#pragma once
// The records of a planet's save file. The file is the JSON form of one
// SaveData, its keys in the order of the fields below; a missing key keeps
// the default written here.
#include <vector>

#include "engine/core/Math.h"
#include "game/core/DigChuckData.h"

namespace siphon {

/// A loose ore piece: its value (which also picks its kind and pool) and pose.
struct OreSaveData {
    int cost = 1;
    Vec3 position{0.0f};
    Quat rotation = Identity();
};

/// A buried dig object: how many of its parts are broken and the crack shown.
struct DigObjData {
    int Part = 0;
    int Crack = 0;
};

/// The conveyor's unsold cash: bills still to be paid out and the last bill's value.
struct CashData {
    int objects = 0;
    int lastCost = 0;
};

struct SaveData {
    std::vector<DigChuckData> digChuckDatas;
    std::vector<OreSaveData> oreSaveDatas;
    std::vector<int> playerStacker;
    std::vector<int> worker1Stacker;
    std::vector<int> worker2Stacker;
    std::vector<DigObjData> digObjDatas;
    CashData cashData;
    std::vector<bool> PowerUps;
    int BombCount = 0;
    int Progress = 0;
    bool BonusVisited = false;
    float JetpackCooldown = 0.0f;
    float BlackholeCooldown = 0.0f;
    float ExtraDynamiteCooldown = 0.0f;
    std::vector<int> cashObjStates;
    std::vector<int> AutoMinerOres;
};

}  // namespace siphon
