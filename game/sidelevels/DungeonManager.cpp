#include "game/sidelevels/DungeonManager.h"

#include "game/sidelevels/DropDungeonCore.h"

namespace siphon {

void DungeonManager::Start() {
    if (!sidelevel::HasCore()) return;
    sidelevel::ReportStart(sidelevel::CurrentDungeon(), "dungeon");
    Invoke([] { sidelevel::LiftLoadingCover(); }, 1.0f);
}

}  // namespace siphon
