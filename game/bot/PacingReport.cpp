/*
 * Turns a recorded log into rows and the rows into text. PacingRows does the arithmetic, making
 * times relative to each arrival and picking the longest wait; PacingCsv and PacingMarkdown print
 * those rows in two forms. The timeline bypasses the rows and prints the log's samples directly.
 * WritePacingReport computes the rows once, builds all three texts and writes them in turn,
 * stopping at the first failure.
 */
#include "game/bot/PacingReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace siphon {
namespace {

// A missing time becomes an empty field, which a script can tell apart from 0.
std::string Seconds(const std::optional<float>& s) {
    return s ? fmt::format("{:.0f}", *s) : std::string();
}

// "12:34" for the Markdown table; a dash where nothing came.
std::string Clock(const std::optional<float>& s) {
    if (!s) return "-";
    // Rounding comes before the split, so the seconds part stays below 60: 119.6 becomes 120 and
    // prints as 2:00.
    const int whole = static_cast<int>(*s + 0.5f);
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

std::string Percent(float share) {
    return fmt::format("{:.0f}", 100.0f * share);
}

}  // namespace

std::vector<PacingRow> PacingRows(const PacingLog& log, float runEnd) {
    std::vector<PacingRow> rows;
    const auto& visits = log.visits();
    for (size_t v = 0; v < visits.size(); ++v) {
        const PlanetPacing& p = visits[v];
        // A visit ends when the next begins: arrivals at 0 and 300 with a run end of 450 give
        // visits of 300 and 150 seconds.
        const float end = v + 1 < visits.size() ? visits[v + 1].arrived : runEnd;
        PacingRow row;
        row.planet = p.planet;
        row.seconds = std::max(0.0f, end - p.arrived);
        row.upgrades = static_cast<int>(p.purchases.size());
        if (!p.purchases.empty()) row.firstUpgrade = p.purchases.front() - p.arrived;
        // The stretch after the last purchase, up to leaving, is a wait as well.
        float longest = p.waitingFor;
        for (float w : p.waits) longest = std::max(longest, w);
        if (longest > 0.0f) row.longestWait = longest;
        for (size_t k = 0; k < 3; ++k) {
            // Stars hold run time, or -1 for none, so only values from 0 up are shifted: a star at
            // 340 on a planet reached at 300 gives 40.
            if (p.stars[k] >= 0.0f) row.stars[k] = p.stars[k] - p.arrived;
            row.cashAtStar[k] = p.cashAtStar[k];
            row.coinsAtStar[k] = p.coinsAtStar[k];
        }
        float spent = 0.0f;
        for (float s : p.seconds) spent += s;
        // Shares divide by the logged time, not by the visit's length, so they add up to about 1
        // whatever went unlogged; 30 s of digging in 120 s logged gives 0.25. With nothing logged
        // they stay 0 instead of dividing by zero.
        if (spent > 0.0f)
            for (size_t a = 0; a < p.seconds.size(); ++a) row.share[a] = p.seconds[a] / spent;
        rows.push_back(row);
    }
    return rows;
}

std::string PacingCsv(const std::vector<PacingRow>& rows) {
    std::string out =
        "planet,first_upgrade_s,star1_s,star2_s,star3_s,upgrades,longest_wait_s,visit_s,"
        "cash_star1,cash_star2,cash_star3,coins_star1,coins_star2,coins_star3,"
        "digging_share,selling_share,walking_share,side_share\n";
    for (const PacingRow& r : rows) {
        out += fmt::format("{},{},{},{},{},{},{},{:.0f}", r.planet, Seconds(r.firstUpgrade),
                           Seconds(r.stars[0]), Seconds(r.stars[1]), Seconds(r.stars[2]),
                           r.upgrades, Seconds(r.longestWait), r.seconds);
        // The comma is written for a missing star too, so that later columns keep their places
        // under the header.
        for (size_t k = 0; k < 3; ++k)
            out += r.stars[k] ? fmt::format(",{}", r.cashAtStar[k]) : std::string(",");
        for (size_t k = 0; k < 3; ++k)
            out += r.stars[k] ? fmt::format(",{}", r.coinsAtStar[k]) : std::string(",");
        for (float s : r.share) out += fmt::format(",{:.3f}", s);
        out += '\n';
    }
    return out;
}

std::string PacingMarkdown(const std::vector<PacingRow>& rows, float runEnd) {
    std::string out = fmt::format(
        "# Pacing of a bot run\n\n{:.0f} s ({}) of game time. Times are minutes:seconds "
        "since arriving on the planet.\n\n",
        runEnd, Clock(runEnd));
    out +=
        "| planet | first upgrade | star 1 | star 2 | star 3 | upgrades | longest wait | "
        "on the planet | cash at stars | coins at stars | digging % | selling % | walking % "
        "| side levels % |\n|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const PacingRow& r : rows) {
        std::string cash, coins;
        for (size_t k = 0; k < 3; ++k) {
            // The first entry gets no separator, so a visit with only star 1, at 250 cash, reads
            // "250 / - / -".
            const char* sep = k ? " / " : "";
            cash += sep + (r.stars[k] ? fmt::format("{}", r.cashAtStar[k]) : std::string("-"));
            coins += sep + (r.stars[k] ? fmt::format("{}", r.coinsAtStar[k]) : std::string("-"));
        }
        // The fourteen values follow the header's column order, and the shares are indexed in
        // BotActivity order, so a change to either must be made here too.
        out += fmt::format(
            "| {} | {} | {} | {} | {} | {} | {} | {} | {} | {} | {} | {} | {} | {} |\n", r.planet,
            Clock(r.firstUpgrade), Clock(r.stars[0]), Clock(r.stars[1]), Clock(r.stars[2]),
            r.upgrades, Clock(r.longestWait), Clock(r.seconds), cash, coins, Percent(r.share[0]),
            Percent(r.share[1]), Percent(r.share[2]), Percent(r.share[3]));
    }
    out +=
        "\nThe longest wait is the longest time on the planet without a purchase: from the "
        "arrival or a purchase to the next one, or to leaving. Time with every upgrade at the "
        "planet's cap counts; time in side levels does not. Walking is the way to and from "
        "the stations and the rocket; side levels are the time off the planets.\n\n"
        "![cash and progress over game time](pacing.png)\n\n"
        "(`scripts/pacing-chart.sh DIR` draws the chart from timeline.csv.)\n";
    return out;
}

std::string PacingTimelineCsv(const PacingLog& log) {
    std::string out = "time_s,planet,cash,coins,progress,stars\n";
    for (const PacingSample& s : log.samples())
        out += fmt::format("{:.1f},{},{},{},{:.4f},{}\n", s.time, s.planet, s.cash, s.coins,
                           s.progress, s.starsTotal);
    return out;
}

bool WritePacingReport(const std::filesystem::path& dir, const PacingLog& log, float runEnd) {
    std::error_code ec;
    // A folder that already exists leaves ec clear although the call returns false, which is why
    // ec is checked and not the result.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::Error("Cannot make the report folder {}: {}", dir.string(), ec.message());
        return false;
    }
    const std::vector<PacingRow> rows = PacingRows(log, runEnd);
    // All three texts are built before the first write. The files go out in this order, so a
    // failure at pacing.csv leaves the new pacing.md in place and timeline.csv untouched.
    const std::pair<const char*, std::string> files[] = {
        {"pacing.md", PacingMarkdown(rows, runEnd)},
        {"pacing.csv", PacingCsv(rows)},
        {"timeline.csv", PacingTimelineCsv(log)},
    };
    for (const auto& [name, text] : files) {
        std::string error;
        if (!AtomicWriteFile(dir / name, text, error)) {
            Log::Error("Failed to write to {} with exception {}", (dir / name).string(), error);
            return false;
        }
    }
    Log::Info("Pacing report written to {}", dir.string());
    return true;
}

}  // namespace siphon
