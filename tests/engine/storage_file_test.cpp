/*
 * Checks that saves are written whole or not at all, and that loading copes with whatever stands
 * in a save's place. Files are addressed by bare name inside the folder DataFolder gives. A write
 * goes through a ".tmp" neighbour, and an unusable file is moved to a ".bad" one. The folder
 * override and the read-only flag are process-wide state that tests set before calling
 * FileManager. The last two tests fork real writer processes to check the same promises under
 * kills and competition.
 */
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/FileManager.h"
#include "storage_temp_folder.h"

namespace siphon {
namespace {

// Two full contents that differ everywhere, so any mix of them shows.
std::string Contents(char fill, size_t size) {
    // The size must be at least 1, since front() and back() need a character. A copy cut short
    // lacks the closing brace.
    std::string text(size, fill);
    text.front() = '{';
    text.back() = '}';
    return text;
}

TEST(FileManager, WritesAndReadsWholeFiles) {
    TempDataFolder folder;
    // The length of 13 is given so the text runs past the embedded NUL; without it the string
    // would end after the 7 characters of {"a":1}.
    const std::string contents("{\"a\":1}\0tail\n", 13);
    EXPECT_TRUE(FileManager::WriteToFile("Planet1.dat", contents));
    EXPECT_TRUE(FileManager::WriteToFile("Planet1.dat", contents + "more"));
    std::string read;
    EXPECT_TRUE(FileManager::LoadFromFile("Planet1.dat", read));
    EXPECT_EQ(read, contents + "more");
    EXPECT_TRUE(FileManager::WriteToFile("Empty.dat", ""));
    // The string still holds the earlier contents, so reading back "" shows that a load replaces
    // them.
    EXPECT_TRUE(FileManager::LoadFromFile("Empty.dat", read));
    EXPECT_EQ(read, "");
    EXPECT_FALSE(std::filesystem::exists(folder / "Planet1.dat.tmp"));
}

TEST(FileManager, MissingFileIsQuietlyEmpty) {
    TempDataFolder folder;
    std::string read = "left over";
    LogCapture log;
    EXPECT_FALSE(FileManager::LoadFromFile("DailyQuest.dat", read));
    EXPECT_EQ(read, "");
    // A save that does not exist yet is an ordinary case: the load returns false and clears the
    // output, but logs nothing.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(FileManager, WriteFailureIsLoggedExactly) {
    TempDataFolder folder;
    // Tests run as root, so a read-only folder would not stop the write; a
    // regular file where the folder should be does.
    WriteWhole(folder / "blocker", "x");
    const auto dataDir = folder / "blocker" / "data";
    // The folder would have to lie beneath a regular file, so it cannot be made and opening the
    // temporary file fails with "Not a directory".
    DataFolder::SetOverride(dataDir);
    LogCapture log;
    EXPECT_FALSE(FileManager::WriteToFile("Planet1.dat", "{}"));
    const std::string file = (dataDir / "Planet1.dat").string();
    ASSERT_FALSE(log.Lines().empty());
    // Looks at the last line, so other messages may come before it.
    EXPECT_EQ(log.Lines().back().level, LogLevel::Error);
    EXPECT_EQ(log.Lines().back().text, "Failed to write to " + file +
                                           " with exception cannot create " + file +
                                           ".tmp: Not a directory");
}

// What may stand where a save should be: none of it may hang or flood the
// read, and each is logged and set aside so the next save can take its place.
struct UnusableSave {
    const char* what;
    // Creates the obstacle at the path it is given.
    std::function<void(const std::filesystem::path&)> make;
    // The text expected after "with exception " in the log.
    std::string reason;
};

// Runs the full course for one obstacle: the load fails and empties its output, the log gives the
// reason, the obstacle moves to ".bad", and a new save under the same name works.
void ExpectSetAside(const UnusableSave& c) {
    SCOPED_TRACE(c.what);
    TempDataFolder folder;
    const auto path = folder / "Planet 2.dat";
    c.make(path);
    std::string read = "left over";
    LogCapture log;
    EXPECT_FALSE(FileManager::LoadFromFile("Planet 2.dat", read));
    EXPECT_EQ(read, "");
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text,
              "Failed to read from " + path.string() + " with exception " + c.reason);
    EXPECT_TRUE(log.Contains("Kept aside unusable file"));
    // symlink_status looks at the link itself. A plain exists() would follow the link to /dev/zero
    // and answer for the device instead.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path)));
    EXPECT_TRUE(
        std::filesystem::exists(std::filesystem::symlink_status(folder / "Planet 2.dat.bad")));
    // The place is free again for the next save.
    EXPECT_TRUE(FileManager::WriteToFile("Planet 2.dat", "{}"));
    EXPECT_TRUE(FileManager::LoadFromFile("Planet 2.dat", read));
    EXPECT_EQ(read, "{}");
}

TEST(FileManager, OnlyRegularFilesOfSaneSizeAreRead) {
    const std::string tooLarge = std::to_string(FileManager::kMaxReadBytes + 1);
    const UnusableSave cases[] = {
        {"folder", [](const auto& p) { std::filesystem::create_directory(p); }, "it is a folder"},
        {"endless device", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "it is a character device"},
        {"huge file",
         [](const auto& p) {
             WriteWhole(p, "{");
             // Grows the one-byte file to a single byte over the cap without building that much
             // text in memory.
             std::filesystem::resize_file(p, FileManager::kMaxReadBytes + 1);
         },
         "it holds " + tooLarge + " bytes, more than " +
             std::to_string(FileManager::kMaxReadBytes)},
    };
    for (const UnusableSave& c : cases) ExpectSetAside(c);
}

// A FIFO would block the read until some writer came along.
TEST(FileManager, AFifoIsNotReadButSetAside) {
    // A failed ASSERT_EQ leaves just the lambda, so the checks in ExpectSetAside would still run.
    ExpectSetAside(
        {"fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "it is a FIFO"});
}

// The cap is inclusive: exactly kMaxReadBytes loads, while one byte more is refused in the test of
// unusable files.
TEST(FileManager, FileAtTheSizeCapIsReadWhole) {
    TempDataFolder folder;
    const std::string contents = Contents('a', FileManager::kMaxReadBytes);
    WriteWhole(folder / "Planet 9.dat", contents);
    std::string read;
    EXPECT_TRUE(FileManager::LoadFromFile("Planet 9.dat", read));
    EXPECT_EQ(read.size(), contents.size());
}

TEST(FileManager, ReadOnlyFolderWritesNothingAndLogsNothing) {
    TempDataFolder folder;
    ASSERT_TRUE(FileManager::WriteToFile("Planet 1.dat", "saved"));
    // Set after the first save, so there is an existing file that must survive as well as a
    // missing one that must not appear.
    DataFolder::SetReadOnly(true);
    LogCapture log;
    EXPECT_FALSE(FileManager::WriteToFile("Planet 1.dat", "new"));
    EXPECT_FALSE(FileManager::WriteToFile("DailyQuest.dat", "new"));
    // A folder in a save's place would normally be moved to ".bad" by the load that follows.
    std::filesystem::create_directory(folder / "LifeTimeQuest.dat");
    std::string read;
    EXPECT_FALSE(FileManager::LoadFromFile("LifeTimeQuest.dat", read));
    // Switched back before the checks, and no ASSERT stands in between that could leave the flag
    // on for later tests.
    DataFolder::SetReadOnly(false);
    EXPECT_EQ(ReadWhole(folder / "Planet 1.dat"), "saved");
    EXPECT_FALSE(std::filesystem::exists(folder / "DailyQuest.dat"));
    // Nothing is set aside either: the folder cannot take a rename.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "LifeTimeQuest.dat"));
    EXPECT_FALSE(log.Contains("Failed to write"));
}

TEST(FileManager, FailedWriteKeepsTheOldFile) {
    TempDataFolder folder;
    ASSERT_TRUE(FileManager::WriteToFile("Planet1.dat", "old"));
    // A folder under the temporary name blocks the write at its first step, before the real file
    // is touched.
    std::filesystem::create_directory(folder / "Planet1.dat.tmp");
    LogCapture log;
    EXPECT_FALSE(FileManager::WriteToFile("Planet1.dat", "new"));
    EXPECT_TRUE(log.Contains("Failed to write to"));
    EXPECT_EQ(ReadWhole(folder / "Planet1.dat"), "old");
}

TEST(FileManager, NamesThatLeaveTheFolderAreRefused) {
    TempDataFolder folder;
    std::filesystem::create_directory(folder / "sub");
    // With the data folder one level down, "../escape.dat" would land in the outer temporary
    // folder, where the check after the loop can see it.
    DataFolder::SetOverride(folder / "sub");
    for (const char* name : {"../escape.dat", "..", ".", "", "/tmp/escape.dat", "a/b.dat",
                             "a\\b.dat", "sub/../../escape.dat"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_FALSE(DataFolder::File(name).has_value());
        EXPECT_FALSE(FileManager::WriteToFile(name, "x"));
        std::string read;
        EXPECT_FALSE(FileManager::LoadFromFile(name, read));
        EXPECT_TRUE(log.Contains("Failed to write to"));
        EXPECT_TRUE(log.Contains("Failed to read from"));
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "escape.dat"));
    // Dots inside a name are harmless. What gets refused is a separator, an empty name, or a name
    // that is just "." or "..".
    for (const char* name : {"..hidden.dat", "Planet 1.dat", "a..b.dat"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(FileManager::WriteToFile(name, "x"));
        EXPECT_TRUE(std::filesystem::exists(folder / "sub" / name));
    }
}

TEST(FileManager, KeepAsideMovesTheFileAndLogsWhy) {
    TempDataFolder folder;
    ASSERT_TRUE(FileManager::WriteToFile("LifeTimeQuest.dat", "first damage"));
    ASSERT_TRUE(FileManager::KeepAside("LifeTimeQuest.dat", "not JSON"));
    ASSERT_TRUE(FileManager::WriteToFile("LifeTimeQuest.dat", "second damage"));
    LogCapture log;
    // The second call replaces the earlier ".bad" file, so one damaged copy is kept per name, the
    // newest.
    ASSERT_TRUE(FileManager::KeepAside("LifeTimeQuest.dat", "unexpected end of input"));
    EXPECT_TRUE(log.Contains((folder / "LifeTimeQuest.dat").string()));
    EXPECT_TRUE(log.Contains("unexpected end of input"));
    EXPECT_FALSE(std::filesystem::exists(folder / "LifeTimeQuest.dat"));
    EXPECT_EQ(ReadWhole(folder / "LifeTimeQuest.dat.bad"), "second damage");
    EXPECT_FALSE(FileManager::KeepAside("Missing.dat", "whatever"));
}

// A child rewrites one file without pause until it is killed. Whatever the moment, the file must
// then hold one of the two contents in full. They differ in length too, 3 MiB and 2 MiB, so a cut
// or half-overwritten file cannot pass for either.
TEST(FileManager, WriteKilledMidwayLeavesOldOrNewFile) {
    TempDataFolder folder;
    const std::string a = Contents('a', 3 << 20);
    const std::string b = Contents('b', 2 << 20);
    ASSERT_TRUE(FileManager::WriteToFile("Planet1.dat", a));
    // The fixed seed repeats the same counts and delays on each run, though where the kill lands
    // still depends on scheduling.
    std::mt19937 random(12345);
    for (int round = 0; round < 8; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            for (int i = 0;; ++i) {
                // _exit ends the child without running destructors or exit handlers inherited from
                // the test process. The codes 2 and 3 tell a failed write from a failed pipe.
                if (!FileManager::WriteToFile("Planet1.dat", i % 2 ? a : b)) _exit(2);
                char done = 1;
                if (write(pipeFds[1], &done, 1) != 1) _exit(3);
            }
        }
        // The parent must drop its own write end, or the read below would block forever if the
        // child died early, instead of returning 0.
        close(pipeFds[1]);
        // Let a few writes finish, then kill the next one at a random moment.
        int writes = 1 + static_cast<int>(random() % 3);
        char done;
        for (int i = 0; i < writes; ++i) ASSERT_EQ(read(pipeFds[0], &done, 1), 1);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(pipeFds[0]);
        // Ending by signal proves the child was still writing; an exit code would mean one of its
        // own calls had failed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

        const std::string now = ReadWhole(folder / "Planet1.dat");
        EXPECT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            (void)entry;
            ++files;
        }
        // The save and one leftover temporary file are allowed. Since the folder is kept for all
        // eight rounds, a new temporary name for each write would soon exceed that.
        EXPECT_LE(files, 2) << "stray temporary files pile up";
    }
}

// Two children save the same name 15 times each while the parent keeps reading. Both contents are
// 1 MiB, so a mix would show in the bytes, not in the size.
TEST(FileManager, ConcurrentWritersNeverMixTheirContents) {
    TempDataFolder folder;
    const std::string a = Contents('a', 1 << 20);
    const std::string b = Contents('b', 1 << 20);
    ASSERT_TRUE(FileManager::WriteToFile("Planet1.dat", a));
    // Two game instances on one data folder, both saving the same planet.
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            for (int i = 0; i < 15; ++i) {
                if (!FileManager::WriteToFile("Planet1.dat", w ? a : b)) _exit(2);
            }
            _exit(0);
        }
    }
    int running = 2;
    int reads = 0;
    while (running > 0) {
        const std::string now = ReadWhole(folder / "Planet1.dat");
        ++reads;
        ASSERT_TRUE(now == a || now == b) << "read " << reads << ": " << now.size() << " bytes";
        for (pid_t& writer : writers) {
            int status = 0;
            // WNOHANG lets the parent go on reading while the writers run. A finished writer is
            // set to 0 and skipped, because waitpid(0) would wait for any child in the process
            // group.
            if (writer > 0 && waitpid(writer, &status, WNOHANG) == writer) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
                writer = 0;
                --running;
            }
        }
    }
    const std::string last = ReadWhole(folder / "Planet1.dat");
    EXPECT_TRUE(last == a || last == b);
    EXPECT_FALSE(std::filesystem::exists(folder / "Planet1.dat.tmp"));
}

}  // namespace
}  // namespace siphon
