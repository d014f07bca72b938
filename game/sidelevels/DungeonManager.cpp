#include "game/sidelevels/DungeonManager.h"

#include <algorithm>

#include "game/core/GameCore.h"
#include "game/core/PrefKeys.h"
#include "game/sidelevels/SideLevelExit.h"

namespace siphon {

int DungeonManager::CurrentDungeon() {
    const GameCore* core = GameCore::Instance();
    // The core sets it as it loads a dungeon; the store is the fallback for
    // a dungeon entered some other way (a test, a tool).
    const int id = core && core->dungeonID > 0 ? core->dungeonID : prefs::kDungeonID.Get();
    return std::clamp(id, 1, 3);
}

void DungeonManager::Start() {
    if (SideLevelExit* w = way.Get()) w->Begin(CurrentDungeon());
}

}  // namespace siphon
