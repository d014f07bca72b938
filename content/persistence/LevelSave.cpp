/*
 * Creates a level's save manager and its helper managers, links them to one another and to the
 * level, then initialises the result. The links are made before Initialize runs, and the level
 * learns of the manager last.
 */
#include "content/persistence/LevelSave.h"

#include "engine/core/GameObject.h"
#include "game/levels/ChunkManager.h"
#include "game/persistence/CashObjManager.h"
#include "game/persistence/DigObjManager.h"
#include "game/persistence/OreManager.h"
#include "game/persistence/PowerUpsManager.h"
#include "game/persistence/SaveDataManager.h"

namespace siphon {

SaveDataManager* AddLevelSave(ChunkManager& level) {
    GameObject* root = GameObject::Create("SaveDataManager");
    auto* save = root->AddComponent<SaveDataManager>();
    save->oreManager =
        GameObject::Create("OreManager", &root->transform())->AddComponent<OreManager>();
    save->objManager =
        GameObject::Create("DigObjManager", &root->transform())->AddComponent<DigObjManager>();
    save->cashObjManager =
        GameObject::Create("CashObjManager", &root->transform())->AddComponent<CashObjManager>();
    // Unlike the other three, this object gets no parent, so it is not part of the root's
    // hierarchy.
    save->powerUps = GameObject::Create("PowerUps")->AddComponent<PowerUpsManager>();
    // The player's stack and the conveyor are saved through the level's own
    // links; a level without them saves their defaults.
    save->level = &level;
    save->oreManager->level = &level;
    save->oreManager->PlayerStack = level.stacker.component();
    save->gears = level.gears.component();
    // Keep this below the assignments above: Initialize then finds the managers, the level, the
    // stack and the gears already linked.
    save->Initialize();
    level.saveDataManager = save;
    return save;
}

}  // namespace siphon
