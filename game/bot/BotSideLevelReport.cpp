/*
 * Builds one status line from the active scene's build index and the cash of whichever side-level
 * manager exists, asking the drop manager first; without a scene or either manager it returns
 * nothing.
 */
#include "game/bot/BotSideLevelReport.h"

#include <fmt/format.h>

#include "engine/core/SceneManager.h"
#include "game/levels/ChunkManager.h"
#include "game/sidelevels/DropManager.h"

namespace siphon {

std::optional<std::string> SideLevelReportLine() {
    const Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return std::nullopt;
    int cash = 0;
    if (const DropManager* drop = DropManager::Instance())
        cash = drop->Cash();
    else if (const ChunkManager* level = ChunkManager::Instance())
        cash = level->Cash();
    else
        return std::nullopt;
    return fmt::format("planet {} | cash {} | side level", scene->buildIndex(), cash);
}

}  // namespace siphon
