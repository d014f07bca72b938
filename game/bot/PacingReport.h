#pragma once
// The pacing report of a bot run: per planet visit, when the first upgrade
// and each star came (game seconds since arriving there), how many upgrades
// were bought and the longest wait between two of them, cash and coins at
// each star and how the time went. As Markdown for reading, as CSV for
// scripts, and the samples behind the cash and progress chart.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/bot/PacingLog.h"

namespace siphon {

struct PacingRow {
    int planet = 0;
    std::optional<float> firstUpgrade;  ///< s since arriving; nullopt: none bought
    std::array<std::optional<float>, 3> stars;
    int upgrades = 0;
    std::optional<float> longestWait;  ///< s with something for sale before a purchase
    float seconds = 0.0f;              ///< the whole visit
    std::array<long long, 3> cashAtStar{};
    std::array<long long, 3> coinsAtStar{};
    std::array<float, kBotActivities> share{};  ///< of the visit's time, 0..1
};

/// One row per visit; `runEnd` closes the last visit (game seconds).
std::vector<PacingRow> PacingRows(const PacingLog& log, float runEnd);
std::string PacingCsv(const std::vector<PacingRow>& rows);
std::string PacingMarkdown(const std::vector<PacingRow>& rows, float runEnd);
/// time,planet,cash,coins,progress,stars: what the chart script plots.
std::string PacingTimelineCsv(const PacingLog& log);

/// Writes pacing.md, pacing.csv and timeline.csv into `dir` (made when
/// missing). False, with the reason logged, when a file cannot be written.
bool WritePacingReport(const std::filesystem::path& dir, const PacingLog& log, float runEnd);

}  // namespace siphon
