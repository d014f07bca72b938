#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace siphon {

int ParseAppOptions(int argc, char** argv, AppOptions& out) {
    CLI::App cli{"Siphon: dig a planet, stack the gems, sell them, grow."};
    std::string size;
    std::string level = "info";
    cli.add_flag("--headless", out.headless, "Run without a window or sound");
    cli.add_option("--frames", out.frames, "Run this many frames, then quit")->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", out.dataDir, "Folder for preferences, saves and logs");
    auto* seedOpt = cli.add_option("--seed", out.seed, "Seed of the game's random numbers");
    cli.add_option("--size", size, "Window size as WxH (default 540x960)");
    cli.add_option("--log-level", level, "trace, debug, info, warn, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
    cli.add_option("--screenshot", out.screenshot, "Write the last frame to this PNG file");
    cli.add_option("--ads", out.ads, "Advertisement mode: none, house or scripted")
        ->check(CLI::IsMember({"none", "house", "scripted"}));
    cli.add_flag("--bot", out.bot, "Let the autoplay bot play");
    cli.add_option("--minutes", out.minutes, "Quit after this many minutes of game time")
        ->check(CLI::Range(0.0f, 100000.0f));
    cli.add_option("--msaa", out.msaa, "Multisample the scene with N samples, also in software")
        ->check(CLI::Range(0, 16));
    std::vector<std::string> taps;
    cli.add_option("--tap", taps, "Tap FRAME:X,Y (pixels from the top-left) on that frame");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(cli.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "%s\nusage: siphon [--headless] [--frames N] [--data-dir DIR] [--seed N] "
                             "[--size WxH] [--log-level LEVEL] [--screenshot FILE.png] [--ads MODE] "
                             "[--bot] [--minutes N] [--msaa N] [--tap FRAME:X,Y]\n",
                     e.what());
        return 2;
    }
    out.seedGiven = seedOpt->count() > 0;
    for (const std::string& tap : taps) {
        ScriptedTap t;
        if (std::sscanf(tap.c_str(), "%d:%f,%f", &t.frame, &t.position.x, &t.position.y) != 3 ||
            t.frame < 0) {
            std::fprintf(stderr, "--tap must look like 60:57,187 (frame:x,y)\n");
            return 2;
        }
        out.taps.push_back(t);
    }
    ParseLogLevel(level, out.logLevel);
    if (!size.empty()) {
        int w = 0, h = 0;
        char x = 0;
        if (std::sscanf(size.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 64 ||
            h < 64 || w > 8192 || h > 8192) {
            std::fprintf(stderr, "--size must look like 540x960 (64..8192 each)\n"
                                 "usage: siphon [--headless] [--frames N] [--data-dir DIR] [--seed N] "
                                 "[--size WxH] [--log-level LEVEL] [--screenshot FILE.png] [--ads MODE] "
                                 "[--bot] [--minutes N] [--msaa N] [--tap FRAME:X,Y]\n");
            return 2;
        }
        out.width = w;
        out.height = h;
    }
    return -1;
}

}  // namespace siphon
