#pragma once
// The daily login reward panel on the level's canvas: the week's seven cards
// (content/assets/daily_rewards.json), opened by the level on the first start
// of a day and by the canvas's daily button at any time.
namespace siphon {

class ChunkManager;
class GameCanvas;

void BuildDailyRewardPanel(GameCanvas& canvas, ChunkManager& level);

}  // namespace siphon
