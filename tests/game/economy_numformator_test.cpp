#include <gtest/gtest.h>

#include "game/levels/ChunkManager.h"

namespace siphon {
namespace {

TEST(NumFormator, ShortFormsOfTheCounters) {
    const std::pair<int, const char*> cases[] = {
        {999, "999"},
        {1000, "1000"},
        {1001, "1K"},
        {1060, "1.1K"},
        {1500, "1.5K"},
        {1000000, "1000K"},
        {1000001, "1M"},
        {2345678, "2.3M"},
        {-5, "-5"},
        {0, "0"},
        {1050, "1.1K"},  // 1.05 rounds half away from zero, as its decimal text
                         // reads
        {1950, "2K"},    // the decimal carries into the whole part and then drops
        {999949, "999.9K"},
        {2147483647, "2147.5M"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(ChunkManager::numFormator(value), text) << value;
}

}  // namespace
}  // namespace siphon
