// The bot reads counters as the screen writes them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/bot/BotEyes.h"
#include "game/levels/ChunkManager.h"

namespace siphon {
namespace {

// Covers both directions: fixed texts that must parse or be refused, then a round trip through
// numFormator.
TEST(BotCounter, ReadsWhatNumFormatorWrites) {
    struct Case {
        const char* text;
        std::optional<long long> value;
    };
    // A text counts only as a whole: 1.1KB gives no value, not 1100.
    for (const Case& c :
         {Case{"0", 0}, Case{"950", 950}, Case{"1.1K", 1100}, Case{"2M", 2000000},
          Case{"", std::nullopt}, Case{"abc", std::nullopt}, Case{"-5", std::nullopt},
          Case{"1.1KB", std::nullopt}, Case{"12/20", std::nullopt}, Case{"nan", std::nullopt}})
        EXPECT_EQ(ParseCounter(c.text), c.value) << '"' << c.text << '"';
    // Within the one decimal the counter keeps.
    for (int cash : {0, 7, 999, 1000, 1060, 25499, 999999, 1250000}) {
        const auto read = ParseCounter(ChunkManager::numFormator(cash));
        ASSERT_TRUE(read) << ChunkManager::numFormator(cash);
        // Integer division leaves no allowance for 0 and 7, so they must read back exactly, while
        // 25499 may be off by 1274.
        EXPECT_LE(std::llabs(*read - cash), cash / 20) << ChunkManager::numFormator(cash);
    }
}

}  // namespace
}  // namespace siphon
