#pragma once
// The tuned data the scene builders hand to their components, read once from
// the compiled-in assets (a bad asset is logged once and its fallback used).
#include "game/core/GameTuning.h"
#include "game/economy/GameCoef.h"
#include "game/economy/LevelLimits.h"
#include "game/meta/QuestContent.h"
#include "game/publisher/PublisherSettings.h"

namespace siphon {

/// The number of planet scenes: build indices 1..kMaxLevel.
inline constexpr int kMaxLevel = 10;

/// What the autoplay bot measures with the assets above: planet 1's first star
/// after this many seconds of game time (it prints the time it took). Measure
/// again whenever the tuning moves it; the bot scenario allows a tenth more.
#ifdef SIPHON_NAVIGATION
inline constexpr float kBotFirstStarSeconds = 736.0f;
#else
// Without navigation (the browser build) no worker station stands and the bot's run takes
// another way: measured 829 s there.
inline constexpr float kBotFirstStarSeconds = 829.0f;
#endif
inline constexpr float kBotFirstStarMargin = 0.1f;

const GameCoef& TunedGameCoef();
const LevelLimits& TunedLevelLimits();
const PublisherSettings& TunedPublisherSettings();
const GameTuning& TunedGameTuning();
/// The lifetime quests and the daily pool; none when the asset cannot be used.
const QuestContent& TunedQuests();

}  // namespace siphon
