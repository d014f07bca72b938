/*
 * Turns the command line into an AppOptions in two stages. CLI11 first matches the option names,
 * writing flags and plain strings straight into the caller's struct and leaving numbers, sizes and
 * dates as text. Strict helpers then convert that text one option at a time, and the first bad
 * value ends the parse with a message, the usage text and exit code 2. An option that was not
 * given is not converted, so the struct keeps its default. A refused command line can leave the
 * struct partly filled.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "engine/core/StdCompat.h"

namespace siphon {
namespace {

constexpr const char* kUsage =
    "usage: siphon [--headless] [--frames N] [--data-dir DIR] [--seed N] [--size WxH] "
    "[--log-level LEVEL] [--screenshot FILE.png] [--ads MODE] [--bot] [--campaign] "
    "[--report DIR] [--minutes N] [--msaa N] "
    "[--tap FRAME:X,Y] [--dev] [--formula-report [N]] [--now \"YYYY-MM-DD HH:MM:SS\"]\n";

// Fits a 32-bit int (at most 2147483647), so the casts of frame numbers to int lose nothing.
constexpr long long kMaxFrames = 1000000000;  // about six months at 60 frames a second
constexpr double kMaxMinutes = 100000.0;
constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;
constexpr int kDefaultReportLevels = 30;
constexpr int kMaxReportLevels = 1000;

// The whole text as a whole number in [low, high]; nothing else (no sign
// tricks, spaces or trailing characters) is accepted.
std::optional<long long> WholeNumber(std::string_view text, long long low, long long high) {
    long long value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and takes no '+'. "12a" stops at the 'a', so ptr is not end, and
    // a number too large for long long sets ec. "-5" does parse, and the range refuses it because
    // no caller passes a negative low.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<double> FiniteNumber(std::string_view text, double low, double high) {
    double value = 0.0;
    // NaN compares false with both bounds, so without the isfinite test it would pass the range
    // check.
    if (text.empty() || !CharsToDouble(text.data(), text.data() + text.size(), value) ||
        !std::isfinite(value) || value < low || value > high)
        return std::nullopt;
    return value;
}

// "540x960": two whole numbers around one 'x'.
bool ParseSize(std::string_view text, int& width, int& height) {
    // Splits at the first 'x' only: "540x960x2" leaves "960x2" as the height, which WholeNumber
    // refuses, and "x960" fails on its empty width.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    auto w = WholeNumber(text.substr(0, x), kMinSide, kMaxSide);
    auto h = WholeNumber(text.substr(x + 1), kMinSide, kMaxSide);
    // Both sides are checked before either is stored, so a bad size leaves width and height as
    // they were.
    if (!w || !h) return false;
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

// "2024-05-10 09:30:00": a date that exists and a time of day, digits exactly where shown.
std::optional<LocalDateTime> ParseNow(std::string_view text) {
    constexpr std::string_view kForm = "dddd-dd-dd dd:dd:dd";
    if (text.size() != kForm.size()) return std::nullopt;
    for (std::size_t k = 0; k < kForm.size(); ++k) {
        const bool digit = text[k] >= '0' && text[k] <= '9';
        // A 'd' in the form stands for one digit; every other character must match exactly.
        if (kForm[k] == 'd' ? !digit : text[k] != kForm[k]) return std::nullopt;
    }
    // Dereferencing the result is sound only after the loop above has proved these places to be
    // digits; four digits at most also keep the value within 9999.
    auto part = [text](std::size_t at, std::size_t length) {
        return static_cast<int>(*WholeNumber(text.substr(at, length), 0, 9999));
    };
    // "2024-05-10 09:30:00" gives 2024, 5, 10, 9, 30, 0. The shape alone would let month 13
    // through, hence the round trip through text below.
    const LocalDateTime t{part(0, 4),  part(5, 2),  part(8, 2),
                          part(11, 2), part(14, 2), part(17, 2)};
    // The calendar's own reader knows which dates exist.
    if (!ParseDateTime(FormatDateTime(t))) return std::nullopt;
    return t;
}

// Returns the exit code, so a caller can report and leave in one statement. The message needs no
// line break of its own.
int Refuse(const std::string& message) {
    std::fprintf(stderr, "%s\n%s", message.c_str(), kUsage);
    return 2;
}

}  // namespace

int ParseAppOptions(int argc, char** argv, AppOptions& out) {
    CLI::App cli{"Siphon: dig a planet, stack the gems, sell them, grow."};
    // Numbers and sizes are taken as text and read strictly below, so a bad
    // value gets a short message of our own.
    std::string frames, seed, size, minutes, msaa, report, now, level = "info";
    cli.add_flag("--headless", out.headless, "Run without a window or sound");
    // The option pointers are kept because count() tells an option that was not given from one
    // given an empty value; the text alone cannot.
    auto* framesOpt = cli.add_option("--frames", frames, "Run this many frames, then quit");
    auto* dataOpt =
        cli.add_option("--data-dir", out.dataDir, "Folder for preferences, saves and logs");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the game's random numbers");
    auto* sizeOpt = cli.add_option("--size", size, "Window size as WxH (default 540x960)");
    cli.add_option("--log-level", level, "trace, debug, info, warn, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
    cli.add_option("--screenshot", out.screenshot, "Write the last frame to this PNG file");
    cli.add_option("--ads", out.ads, "Advertisement mode: none, house or scripted")
        ->check(CLI::IsMember({"none", "house", "scripted"}));
    cli.add_flag("--bot", out.bot, "Let the autoplay bot play");
    cli.add_flag("--campaign", out.campaign,
                 "The bot plays every planet in turn to its three stars, then quits");
    auto* reportDirOpt = cli.add_option("--report", out.reportDir,
                                        "After the bot's run, write its pacing report into DIR");
    auto* minutesOpt =
        cli.add_option("--minutes", minutes, "Quit after this many minutes of game time");
    auto* msaaOpt =
        cli.add_option("--msaa", msaa, "Multisample the scene with N samples, also in software");
    std::vector<std::string> taps;
    // Each further --tap adds to the vector, so several taps can be scripted in one run.
    cli.add_option("--tap", taps, "Tap FRAME:X,Y (pixels from the top-left) on that frame");
    cli.add_flag("--dev", out.dev, "Let the debug panel open (top-left corner button)");
    // expected(0, 1) lets the option stand without a number; report then stays empty and the
    // default count is used below.
    auto* reportOpt = cli.add_option("--formula-report", report,
                                     "Print every formula for levels 1..N (default 30) and quit")
                          ->expected(0, 1);
    auto* nowOpt =
        cli.add_option("--now", now, "Play as if the calendar read \"YYYY-MM-DD HH:MM:SS\"");
    try {
        // CallForHelp derives from ParseError, so its handler has to come first or --help would be
        // refused as an error.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(cli.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        return Refuse(e.what());
    }
    if (framesOpt->count()) {
        auto n = WholeNumber(frames, 0, kMaxFrames);
        if (!n) return Refuse("--frames must be a whole number from 0 to 1000000000");
        out.frames = static_cast<int>(*n);
    }
    // An empty dataDir means the default folder, so an explicit empty value would otherwise be
    // silently ignored.
    if (dataOpt->count() && out.dataDir.empty()) return Refuse("--data-dir must name a folder");
    if (reportDirOpt->count() && out.reportDir.empty())
        return Refuse("--report must name a folder");
    // Has to come before the --report check: "--campaign --report out" passes only because bot is
    // already set here.
    if (out.campaign) out.bot = true;
    if (!out.reportDir.empty() && !out.bot) return Refuse("--report needs --bot or --campaign");
    if (seedOpt->count()) {
        // The upper bound is the largest 32-bit unsigned value, so the cast to the seed's type
        // cannot wrap.
        auto n = WholeNumber(seed, 0, 4294967295LL);
        if (!n) return Refuse("--seed must be a whole number from 0 to 4294967295");
        out.seed = static_cast<std::uint32_t>(*n);
        out.seedGiven = true;
    }
    if (sizeOpt->count() && !ParseSize(size, out.width, out.height))
        return Refuse("--size must look like 540x960 (64..8192 each)");
    if (minutesOpt->count()) {
        auto m = FiniteNumber(minutes, 0.0, kMaxMinutes);
        if (!m) return Refuse("--minutes must be a number from 0 to 100000");
        out.minutes = static_cast<float>(*m);
    }
    if (msaaOpt->count()) {
        // Zero is a real choice here, distinct from the default -1, which leaves the shipped
        // setting alone.
        auto n = WholeNumber(msaa, 0, 16);
        if (!n) return Refuse("--msaa must be a whole number from 0 to 16");
        out.msaa = static_cast<int>(*n);
    }
    for (const std::string& tap : taps) {
        // "60:57,187": a frame, then a point in pixels from the top-left.
        const std::size_t colon = tap.find(':');
        // The search starts at the colon, so a comma before it does not count: "5,6:7" finds none
        // and is refused.
        const std::size_t comma = tap.find(',', colon == std::string::npos ? 0 : colon);
        ScriptedTap t;
        // A missing separator gives an empty optional instead of a bad substr, so one test below
        // covers every malformed tap. For "60:57,187" the colon is at 2 and the comma at 5: the
        // frame is "60", x is the 5 - 2 - 1 = 2 characters from 3, "57", and y is the rest, "187".
        auto frame = colon == std::string::npos
                         ? std::nullopt
                         : WholeNumber(std::string_view(tap).substr(0, colon), 0, kMaxFrames);
        auto x = comma == std::string::npos
                     ? std::nullopt
                     : FiniteNumber(std::string_view(tap).substr(colon + 1, comma - colon - 1), 0.0,
                                    kMaxSide);
        auto y = comma == std::string::npos
                     ? std::nullopt
                     : FiniteNumber(std::string_view(tap).substr(comma + 1), 0.0, kMaxSide);
        if (!frame || !x || !y) return Refuse("--tap must look like 60:57,187 (frame:x,y)");
        t.frame = static_cast<int>(*frame);
        t.position = {static_cast<float>(*x), static_cast<float>(*y)};
        out.taps.push_back(t);
    }
    if (reportOpt->count()) {
        // No number means 30 levels. A typed 0 is refused, since formulaReport uses 0 for playing
        // the game.
        auto n = report.empty() ? std::optional<long long>(kDefaultReportLevels)
                                : WholeNumber(report, 1, kMaxReportLevels);
        if (!n) return Refuse("--formula-report must be a whole number of levels from 1 to 1000");
        out.formulaReport = static_cast<int>(*n);
    }
    if (nowOpt->count()) {
        out.now = ParseNow(now);
        if (!out.now) return Refuse("--now must be a date and time like \"2024-05-10 09:30:00\"");
    }
    // The level is either the initial "info" or a name the IsMember check let through, so the
    // result is not tested.
    ParseLogLevel(level, out.logLevel);
    // Negative, so it cannot be mistaken for the exit codes 0 and 2; main goes on only when it
    // sees a value below zero.
    return -1;
}

}  // namespace siphon
