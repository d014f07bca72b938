#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/core/DayClock.h"

namespace siphon {

/// A tap the command line scripts: a finger down on `frame` and up on the next.
struct ScriptedTap {
    int frame = 0;
    Vec2 position{0.0f};  ///< pixels from the window's top-left corner
};

struct AppOptions {
    bool headless = false;
    int frames = -1;             ///< frames to run before quitting; -1 runs until the player quits
    std::string dataDir;         ///< empty: the default data folder
    std::uint32_t seed = 12345;  ///< seed of the game's random numbers
    bool seedGiven = false;
    int width = 540;  ///< window size in pixels
    int height = 960;
    LogLevel logLevel = LogLevel::Info;
    std::string screenshot;         ///< PNG written from the last frame
    bool bot = false;               ///< the autoplay bot plays
    bool campaign = false;          ///< the bot plays every planet to three stars (implies bot)
    std::string reportDir;          ///< the pacing report of the bot's run goes here; empty: none
    float minutes = -1.0f;          ///< minutes of game time before quitting; -1: none given
    std::vector<ScriptedTap> taps;  ///< --tap, for screenshots of a panel
    int msaa = -1;                  ///< --msaa: scene samples, also in software; -1: as shipped
    std::string ads;   ///< publisher kit mode: none, house or scripted; empty: house in a window,
                       ///< none headless
    bool dev = false;  ///< the debug panel can be opened
    int formulaReport = 0;  ///< levels of the formula table to print instead of playing; 0: play
    /// --now: the date and time the game's calendar reads instead of the device's, so a
    /// day change can be played through by hand.
    std::optional<LocalDateTime> now;
};

/// Parses argv. Returns -1 to go on, otherwise the exit code (0 for --help,
/// 2 for bad flags, with a usage line printed).
int ParseAppOptions(int argc, char** argv, AppOptions& out);

}  // namespace siphon
