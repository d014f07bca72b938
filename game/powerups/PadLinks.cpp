/*
 * Forwards pad calls to objects that may be absent: each helper tests its target first, so a pad
 * can call without checking for itself.
 */
#include "game/powerups/PadLinks.h"

#include "engine/core/GameObject.h"
#include "game/core/GameCore.h"
#include "game/levels/ChunkManager.h"

namespace siphon {

void ShowObject(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void PanelButtons(ChunkManager* level, bool shown) {
    if (level) level->SetGPButton(shown);
}

void ReportQuestEvent(int type) {
    if (GameCore* core = GameCore::Instance())
        if (IQuestManager* quests = core->questManager.Get()) quests->QuestUpdate(type);
}

}  // namespace siphon
