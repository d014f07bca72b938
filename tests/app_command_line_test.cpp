// The game binary's command line: bad values and unusable data folders end
// the run at once with status 2 and a short message, good ones play.
#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "content/scenes/TunedAssets.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/devtools/FormulaTester.h"
#include "tests/engine/storage_temp_folder.h"

extern char** environ;

namespace siphon {
namespace {

// The result of one run. A status of -1 means the game could not be started or did not exit
// normally, so it matches neither 0 nor 2.
struct GameRun {
    int status = -1;
    std::string err;
};

// Runs the game with `args`, its standard error caught in `errFile` and its
// standard output in `outFile` (none: thrown away).
GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& errFile,
                const std::filesystem::path& outFile = "/dev/null") {
    std::vector<std::string> all{SIPHON_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    // argv points into the strings held by all, so all must stay unchanged until the spawn. The
    // closing null pointer marks the end of the list.
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 are opened in the child only, so the test's own output is untouched.
    // O_TRUNC drops the text of an earlier run that used the same file.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    GameRun run;
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // An exit code exists only after a normal exit; a run ended by a signal keeps -1.
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    // Read after the wait, when the game has finished writing.
    run.err = ReadWhole(errFile);
    return run;
}

TEST(CommandLine, BadValuesExitTwoWithAShortMessage) {
    TempDataFolder folder;
    const std::string dir = (folder / "data").string();
    // Besides plain nonsense, the list holds near misses: 4294967296 is one more than an unsigned
    // 32-bit number can hold, "7 " has a trailing space, February 30 does not exist, and
    // "2024-5-10" lacks a zero. The lone "--seed" has no value of its own, so the next word after
    // it is the "--headless" added below.
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "-1"},
        {"--frames", "1e400"},
        {"--frames", "99999999999999999999"},
        {"--frames", "12abc"},
        {"--frames", ""},
        {"--minutes", "nan"},
        {"--minutes", "inf"},
        {"--minutes", "-2"},
        {"--minutes", "1e9"},
        {"--size", "540x960junk"},
        {"--size", ""},
        {"--size", "x"},
        {"--size", "10x10"},
        {"--size", "540x-960"},
        {"--seed", ""},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--seed", "7 "},
        {"--data-dir", ""},
        {"--log-level", "loud"},
        {"--ads", "many"},
        {"--no-such-flag"},
        {"--seed"},
        {"--formula-report", "0"},
        {"--formula-report", "1001"},
        {"--formula-report", "3x"},
        {"--now", "2024-02-30 10:00:00"},
        {"--now", "2024-5-10 09:30:00"},
        {"--now", "2024-05-10"},
        {"--now", "2024-05-10 24:00:00"},
        {"--now", "2024-05-10T09:30:00"},
        {"--now", "10-5-2024 09:30:00"},
        {"--now", ""},
        {"--report", ""},
        {"--report", "pacing"},  // with no bot to play
    };
    // Taken by value because the loop adds the common flags to each case.
    for (std::vector<std::string> args : cases) {
        std::string shown;
        for (const std::string& a : args) shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        args.insert(args.end(), {"--headless", "--data-dir", dir});
        // The common flags end with a usable folder. Cutting the list back to two words leaves the
        // empty folder as the only one given.
        if (args[0] == "--data-dir") args.resize(2);  // the empty one alone
        const GameRun run = RunGame(args, folder / "err.txt");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage: siphon"), std::string::npos) << run.err;
        // One line of reason and the usage line: no value printed in full.
        EXPECT_LT(run.err.size(), 400u) << run.err;
    }
    // None of them played, so none made the data folder.
    EXPECT_FALSE(std::filesystem::exists(folder / "data"));
}

// Four ways a path can fail: it names a file, it lies beneath a file, one name has 300 characters,
// or one has 5000. Common Linux file systems allow 255 bytes in a name, and the usual limit for a
// whole path is 4096.
TEST(CommandLine, UnusableDataFoldersExitTwo) {
    TempDataFolder folder;
    WriteWhole(folder / "file", "a file, not a folder");
    const std::string cases[] = {
        (folder / "file").string(),
        (folder / "file" / "under").string(),
        (folder / std::string(300, 'a')).string(),
        (folder / std::string(5000, 'b')).string(),
    };
    for (const std::string& dir : cases) {
        // Cut to 80 characters so the longest path does not flood a failure message.
        SCOPED_TRACE(dir.substr(0, 80));
        const GameRun run =
            RunGame({"--headless", "--frames", "1", "--data-dir", dir}, folder / "err.txt");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("cannot use the data folder"), std::string::npos) << run.err;
    }
    // The refused run must also leave the file in the way as it was.
    EXPECT_EQ(ReadWhole(folder / "file"), "a file, not a folder");
}

TEST(CommandLine, GoodValuesPlay) {
    TempDataFolder folder;
    const std::string dir = (folder / "data").string();
    // Includes values at the edge: zero frames, the largest unsigned 32-bit seed, and a size
    // written with a capital X. The playing runs share one folder, so later ones start on what
    // earlier ones left.
    const std::vector<std::vector<std::string>> cases = {
        {"--help"},
        {"--headless", "--frames", "2", "--data-dir", dir},
        {"--headless", "--frames", "2", "--dev", "--data-dir", dir},
        {"--headless", "--frames", "0", "--seed", "4294967295", "--size", "64X8192", "--data-dir",
         dir},
        {"--headless", "--minutes", "0.001", "--log-level", "off", "--ads", "scripted",
         "--data-dir", dir},
    };
    for (const std::vector<std::string>& args : cases) {
        // The remainder keeps the index in range: "--help" stands alone, so 1 % 1 picks word 0,
        // while longer cases show word 1.
        SCOPED_TRACE(args[1 % args.size()]);
        const GameRun run = RunGame(args, folder / "err.txt");
        EXPECT_EQ(run.status, 0) << run.err;
    }
}

// --now stands in for the device's calendar: the next day extends the login
// streak, a gap starts it over.
TEST(CommandLine, NowSetsTheDayTheGameCountsLoginsBy) {
    TempDataFolder folder;
    const std::string dir = (folder / "data").string();
    // Plays two frames on the given date, then reads the streak and the stored day from the game's
    // own preferences. The store is opened after the game has exited and closed before the next
    // run, so the two never hold it together.
    auto playOn = [&](const char* now) {
        const GameRun run = RunGame(
            {"--headless", "--frames", "2", "--data-dir", dir, "--now", now}, folder / "err.txt");
        EXPECT_EQ(run.status, 0) << run.err;
        PlayerPrefs::Open(folder / "data" / "prefs.db");
        const int streak = prefs::kDailyLogin.Get();
        const std::string last = prefs::kLastPalyed.Get();
        PlayerPrefs::Close();
        return std::pair(streak, last);
    };
    // The order of these calls matters because they share one save. The first login gives streak 0
    // and stores the day with its time set to midnight. Two minutes later the date has changed,
    // which gives 1; a second run that day keeps 1; skipping the 12th brings it back to 0.
    EXPECT_EQ(playOn("2024-05-10 23:59:00"), std::pair(0, std::string("10-5-2024 00:00:00")));
    EXPECT_EQ(playOn("2024-05-11 00:01:00").first, 1);
    EXPECT_EQ(playOn("2024-05-11 18:00:00").first, 1);
    EXPECT_EQ(playOn("2024-05-13 08:00:00").first, 0);
}

TEST(CommandLine, FormulaReportPrintsEveryRecordForEachLevel) {
    TempDataFolder folder;
    const GameRun run = RunGame({"--formula-report", "3"}, folder / "err.txt", folder / "out.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream out(ReadWhole(folder / "out.txt"));
    // Splitting on white space ignores the padding, so the cells can be compared as plain words.
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(out, line);) {
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string w; words >> w;) row.push_back(w);
        rows.push_back(row);
    }
    const auto columns = FormulaColumns();
    ASSERT_EQ(rows.size(), 4u);  // the names, then levels 1, 2 and 3
    // The extra cell in front is the level column, which is why column k is found at k + 1 below.
    ASSERT_EQ(rows[0].size(), columns.size() + 1);
    for (std::size_t k = 0; k < columns.size(); ++k) EXPECT_EQ(rows[0][k + 1], columns[k].name);
    for (int level = 1; level <= 3; ++level) {
        const auto& row = rows[level];
        ASSERT_EQ(row.size(), columns.size() + 1);
        EXPECT_EQ(row[0], std::to_string(level));
        for (std::size_t k = 0; k < columns.size(); ++k)
            EXPECT_EQ(row[k + 1], FormulaValueText(TunedGameCoef(), columns[k], level))
                << columns[k].name;
    }
    // The table is aligned: every line as long as the first.
    std::istringstream again(ReadWhole(folder / "out.txt"));
    // The raw text is read again because the split into words lost the padding that this check is
    // about.
    std::string first, line;
    std::getline(again, first);
    while (std::getline(again, line)) EXPECT_EQ(line.size(), first.size());

    // Without a number: thirty levels.
    ASSERT_EQ(RunGame({"--formula-report"}, folder / "err.txt", folder / "out.txt").status, 0);
    const std::string all = ReadWhole(folder / "out.txt");
    // One line of names and thirty levels make 31 line ends.
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 31);
}

// A folder the game may read but not write, made with a read-only bind mount
// in a private mount namespace (root in a test box can write anywhere else).
// Skipped where such namespaces are not allowed.
bool RunInReadOnlyFolder(const std::filesystem::path& dir, const std::string& gameArgs,
                         const std::filesystem::path& errFile, int& status) {
    // The single quotes keep a path with spaces as one word in the shell script.
    const std::string d = fmt::format("'{}'", dir.string());
    // The folder is mounted onto itself and then remounted read-only. Status 99 marks a failed
    // mount, and exec puts the game in the shell's place, so its exit status comes back directly.
    // The error file must lie outside the folder, or the shell could not open it.
    const std::string script = fmt::format(
        "mount --bind {0} {0} && mount -o remount,bind,ro {0} {0} || exit 99; "
        "exec '{1}' {2} --data-dir {0} >/dev/null 2>'{3}'",
        d, SIPHON_BINARY, gameArgs, errFile.string());
    // The -r option maps the user to root inside the new namespace, which the mounts need; -m
    // keeps those mounts out of the rest of the system.
    std::vector<std::string> all{"unshare", "-rm", "sh", "-c", script};
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Hides complaints from unshare and mount; the game's own errors go to errFile through the
    // script.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int raw = 0;
    const bool ran = posix_spawnp(&pid, "unshare", &actions, nullptr, argv.data(), environ) == 0 &&
                     waitpid(pid, &raw, 0) == pid && WIFEXITED(raw);
    posix_spawn_file_actions_destroy(&actions);
    // Here status keeps the caller's value. On the last return it has been written even when the
    // result is false.
    if (!ran) return false;
    status = WEXITSTATUS(raw);
    return status != 99 && status != 1;  // 1: unshare itself was refused
}

// Runs the same folder through three stages: read-only and empty, writable to create a save, then
// read-only with that save. The last stage must play without changing a byte.
TEST(CommandLine, ReadOnlyFolderPlaysFromTheSaveAndWritesNothing) {
    TempDataFolder folder;
    const auto dir = folder / "data";
    std::filesystem::create_directory(dir);
    int status = -1;
    if (!RunInReadOnlyFolder(dir, "--headless --frames 1", folder / "err.txt", status))
        GTEST_SKIP() << "no read-only bind mounts here";
    // Nothing to play from: said and refused.
    EXPECT_EQ(status, 2);
    EXPECT_NE(ReadWhole(folder / "err.txt").find("holds no saved game"), std::string::npos);

    // A real save: the bot plays ten seconds and quits, which saves the planet.
    ASSERT_EQ(RunGame({"--headless", "--bot", "--frames", "600", "--data-dir", dir.string()},
                      folder / "err.txt")
                  .status,
              0);
    // Without a save, the next read-only run would only repeat the refusal above.
    ASSERT_TRUE(std::filesystem::exists(dir / "Planet 1.dat"));
    // A copy of the folder's contents, taken while nothing is running, to compare with afterwards.
    std::vector<std::pair<std::filesystem::path, std::string>> before;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        before.emplace_back(entry.path(), ReadWhole(entry.path()));

    ASSERT_TRUE(
        RunInReadOnlyFolder(dir, "--headless --bot --frames 300", folder / "err.txt", status));
    EXPECT_EQ(status, 0);
    const std::string err = ReadWhole(folder / "err.txt");
    EXPECT_NE(err.find("Load complete"), std::string::npos) << err;
    // Said once, and no failed write after it.
    EXPECT_EQ(err.find("is read-only"), err.rfind("is read-only")) << err;
    // The comparison above also holds when the text is missing, since both searches then return
    // npos; this line rules that out.
    EXPECT_NE(err.find("is read-only"), std::string::npos) << err;
    EXPECT_EQ(err.find("[error]"), std::string::npos) << err;
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        (void)entry;
        ++files;
    }
    // The count catches added files, and the byte comparison catches changed ones.
    EXPECT_EQ(files, before.size());
    for (const auto& [path, bytes] : before) EXPECT_EQ(ReadWhole(path), bytes) << path;
}

}  // namespace
}  // namespace siphon
