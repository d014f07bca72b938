#pragma once
// What every pad and tool of a level reaches: the level state, set by the
// scene builder. Small helpers shared by the pads.
#include "engine/core/Ref.h"

namespace siphon {

class ChunkManager;
class GameObject;

/// Shows or hides an object that may be gone.
void ShowObject(const Ref<GameObject>& object, bool shown);
/// The game panel's buttons fade in (true) or out while a popup is open.
void PanelButtons(ChunkManager* level, bool shown);
/// Reports a quest event when the application core runs.
void ReportQuestEvent(int type);

}  // namespace siphon
