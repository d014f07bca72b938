/*
 * Forwards pad events to the level's panel buttons and to the quest manager, dropping a call whose
 * receiver is null.
 */
#include "game/powerups/PadHelpers.h"

#include "game/core/GameCore.h"
#include "game/levels/ChunkManager.h"

namespace siphon {

void PanelButtons(ChunkManager* level, bool shown) {
    if (level) level->SetGPButton(shown);
}

void ReportQuestEvent(int type) {
    if (GameCore* core = GameCore::Instance())
        if (IQuestManager* quests = core->questManager.Get()) quests->QuestUpdate(type);
}

}  // namespace siphon
