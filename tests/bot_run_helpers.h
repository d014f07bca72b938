#pragma once
// Running the real game binary headless from a test, and reading the bot's progress lines
// ("[ 12s] planet 1 | cash 30 | stack 7/20 | star 1 35% | dig") from what it printed.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace siphon::test {

/// Runs `siphon --headless <flags> --data-dir <data>` with standard output into `out`;
/// returns what std::system returns (0: the game exited 0).
inline int RunGame(const std::string& flags, const std::filesystem::path& data,
                   const std::filesystem::path& out) {
    std::string command = "\"";
    command.append(SIPHON_BINARY)
        .append("\" --headless ")
        .append(flags)
        .append(" --data-dir \"")
        .append(data.string())
        .append("\" > \"")
        .append(out.string())
        .append("\"");
    return std::system(command.c_str());
}

struct ProgressLine {
    float time = 0.0f;
    int planet = 0;
    long long cash = 0;
    int stacked = 0, capacity = 0;  ///< zero in a side level's lines, which have no stack part
    std::string goal;
};

/// Every progress line of `file`, in order; a side level's shorter lines keep their
/// time, planet (its build index) and cash.
inline std::vector<ProgressLine> ReadProgressLines(const std::filesystem::path& file) {
    std::vector<ProgressLine> out;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) {
        ProgressLine l;
        char goal[32] = {};
        int star = 0;
        float percent = 0.0f;
        const int read = std::sscanf(
            text.c_str(), "[%fs] planet %d | cash %lld | stack %d/%d | star %d %f%% | %31s",
            &l.time, &l.planet, &l.cash, &l.stacked, &l.capacity, &star, &percent, goal);
        if (read < 3) continue;
        if (read == 8) l.goal = goal;
        out.push_back(l);
    }
    return out;
}

}  // namespace siphon::test
