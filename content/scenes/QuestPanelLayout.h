#pragma once
// The quest pieces of the level's canvas and the notice they show: the quest
// panel with its daily and lifetime tabs (opened by the quest button), the
// completion notice's template, and each quest type's icon.
#include <array>

#include "engine/core/Template.h"
#include "game/core/QuestType.h"
#include "game/meta/QuestManager.h"

namespace siphon {

class ChunkManager;
class GameCanvas;
class QuestCanvas;

/// The notice that pops up at the canvas's quest-complete point and removes itself.
Template QuestNoticeTemplate();
std::array<QuestIcon, kQuestTypeCount> QuestIconSet();

/// Builds the panel on the level's canvas with one row per quest of each set
/// and makes the quest button open it.
QuestCanvas* BuildQuestPanel(GameCanvas& canvas, QuestManager& quests, ChunkManager& level);

/// Hands the run's quest manager this level's canvas and builds the panel;
/// a level that runs without the application core keeps a quest button that
/// only clicks.
void AddLevelQuests(GameCanvas& canvas, ChunkManager& level);

}  // namespace siphon
