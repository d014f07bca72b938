// The writer thread behind the planet saves, and the sweep of the temporary
// files that killed writes leave.
#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/AtomicFileWriter.h"
#include "storage_temp_folder.h"

namespace siphon {
namespace {

// Twenty saves go to one file and a last one to a folder that does not exist. Results must come
// back in ticket order, and the failure must carry its own error without spoiling the others.
TEST(AtomicFileWriter, RunsJobsInOrderAndReportsEach) {
    TempDataFolder folder;
    const auto file = folder / "a.dat";
    std::vector<std::uint64_t> tickets;
    {
        AtomicFileWriter writer;
        for (int k = 0; k < 20; ++k)
            tickets.push_back(
                writer.Write(file, [k](std::string& out) { out = fmt::format("save {}", k); }));
        tickets.push_back(writer.Write(folder / "no-such-folder" / "b.dat",
                                       [](std::string& out) { out = std::string(1, 'x'); }));
        writer.Wait();
        EXPECT_FALSE(writer.Busy());
        const std::vector<AtomicFileWriter::Result> results = writer.TakeFinished();
        ASSERT_EQ(results.size(), tickets.size());
        for (std::size_t k = 0; k < results.size(); ++k) EXPECT_EQ(results[k].ticket, tickets[k]);
        // Index 19 is the last good save; the failing job follows it at index 20.
        EXPECT_TRUE(results[19].ok);
        EXPECT_FALSE(results.back().ok);
        EXPECT_NE(results.back().error.find("no-such-folder"), std::string::npos);
        // Taking the results also empties the list, so each is reported once.
        EXPECT_TRUE(writer.TakeFinished().empty());
    }
    EXPECT_EQ(ReadWhole(file), "save 19");
    EXPECT_FALSE(std::filesystem::exists(AtomicTempPath(file)));
}

TEST(AtomicFileWriter, ClosingFinishesWhatWasQueued) {
    TempDataFolder folder;
    {
        // There is no Wait here: leaving the scope destroys the writer, which must finish all five
        // jobs before the files are read.
        AtomicFileWriter writer;
        for (int k = 0; k < 5; ++k)
            writer.Write(folder / fmt::format("f{}", k), [k](std::string& out) {
                out = std::string(100000, static_cast<char>('a' + k));
            });
    }
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(ReadWhole(folder / fmt::format("f{}", k)).size(), 100000u) << k;
}

TEST(StrayTemps, OnlyTheOnesNoWriterHoldsAreRemoved) {
    TempDataFolder folder;
    WriteWhole(folder / "Planet 1.dat", "{}");
    WriteWhole(folder / "Planet 1.dat.tmp", "{\"dig");
    WriteWhole(folder / "Planet 2.dat.tmp", "");
    std::filesystem::create_directory(folder / "kept.tmp");
    WriteWhole(folder / "Planet 3.dat.tmp", "held");
    // A live writer (another instance on the same folder) holds its temporary locked.
    const int held = ::open((folder / "Planet 3.dat.tmp").c_str(), O_RDWR);
    ASSERT_GE(held, 0);
    // flock ties the lock to this one open of the file, so the sweep's own open conflicts with it
    // even within the same process.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    // Counts the temporaries of planets 1 and 2. The locked file and the folder named like a
    // temporary stay.
    EXPECT_EQ(RemoveStrayTemps(folder.Path()), 2);
    EXPECT_FALSE(std::filesystem::exists(folder / "Planet 1.dat.tmp"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Planet 2.dat.tmp"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Planet 3.dat.tmp"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "kept.tmp"));
    EXPECT_EQ(ReadWhole(folder / "Planet 1.dat"), "{}");
    ::close(held);
    // Closing the descriptor dropped the lock, so the third temporary now counts as a stray.
    EXPECT_EQ(RemoveStrayTemps(folder.Path()), 1);
    EXPECT_EQ(RemoveStrayTemps(folder / "missing"), 0);
}

}  // namespace
}  // namespace siphon
