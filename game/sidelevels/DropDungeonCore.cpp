#include "game/sidelevels/DropDungeonCore.h"

#include <algorithm>

#include "game/core/GameCore.h"
#include "game/core/PrefKeys.h"

namespace siphon::sidelevel {

bool HasCore() {
    return GameCore::Instance() != nullptr;
}

void ReportStart(int id, const char* type) {
    if (GameCore* core = GameCore::Instance()) core->optionalLevelStart(id, type);
}

void ReportComplete(int id, const char* type) {
    if (GameCore* core = GameCore::Instance()) core->optionalLevelComplete(id, type);
}

void LiftLoadingCover() {
    if (GameCore* core = GameCore::Instance()) core->loaded();
}

void ReturnToPlanet() {
    if (GameCore* core = GameCore::Instance()) core->LevelEnd();
}

void EnterDungeon() {
    if (GameCore* core = GameCore::Instance()) core->DugeonLevel();
}

int CurrentDungeon() {
    const GameCore* core = GameCore::Instance();
    // The core sets it as it loads a dungeon; the store is the fallback for
    // a dungeon entered some other way (a test, a tool).
    const int id = core && core->dungeonID > 0 ? core->dungeonID : prefs::kDungeonID.Get();
    return std::clamp(id, 1, 3);
}

}  // namespace siphon::sidelevel
