#pragma once
// Two calls every pad makes: the game panel's buttons fade out while its
// popup is open, and a tool's use counts for the quests when the
// application core runs.
namespace siphon {

class ChunkManager;

/// The game panel's buttons fade in (true) or out; nothing without a level.
void PanelButtons(ChunkManager* level, bool shown);
/// Reports a quest event when the application core runs.
void ReportQuestEvent(int type);

}  // namespace siphon
