// The game folders form layers: a folder includes only the folders below it
// (game/README.md lists them), so the layer never grows a cycle again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace siphon {
namespace {

namespace fs = std::filesystem;

// Each folder with the folders it may include, as game/README.md lists them.
const std::map<std::string, std::set<std::string>>& Allowed() {
    // The table is built once, by the lambda on the first call, and later calls return the same
    // map.
    static const std::map<std::string, std::set<std::string>> allowed = [] {
        const std::string order[] = {"publisher",  "core",        "ui",     "economy", "ore",
                                     "selling",    "terrain",     "player", "levels",  "powerups",
                                     "automation", "persistence", "meta",   "worlds",  "sidelevels",
                                     "devtools",   "bot"};
        std::map<std::string, std::set<std::string>> out;
        std::set<std::string> below;
        for (const std::string& folder : order) {
            // The order runs from the lowest folder up, and `below` holds the folders already
            // passed. So "publisher" may include only itself, "core" gets publisher and core, and
            // "bot" gets the whole list. Moving a name changes what it and its neighbours may
            // include.
            out[folder] = below;
            out[folder].insert(folder);
            below.insert(folder);
        }
        return out;
    }();
    return allowed;
}

TEST(GameLayers, EveryIncludeGoesToTheSameFolderOrOneBelow) {
    const fs::path game = fs::path(SIPHON_SOURCE_DIR) / "game";
    const std::regex include(R"(^#include "game/([a-z]+)/)");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(game)) {
        const fs::path& path = entry.path();
        if (path.extension() != ".h" && path.extension() != ".cpp") continue;
        // The folder is the file's direct parent, so a nested folder needs its own entry in the
        // list, and a source file lying straight in game/ fails the assertion below.
        const std::string folder = path.parent_path().filename().string();
        const auto allowed = Allowed().find(folder);
        ASSERT_NE(allowed, Allowed().end()) << "game/" << folder << " is not in the layer list";
        ++files;
        std::ifstream in(path);
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, m, include)) continue;
            EXPECT_TRUE(allowed->second.count(m[1].str()))
                << path.lexically_relative(game) << " includes game/" << m[1].str();
        }
    }
    // A walk that found few or no files would otherwise pass without having checked anything.
    EXPECT_GT(files, 100);
}

}  // namespace
}  // namespace siphon
