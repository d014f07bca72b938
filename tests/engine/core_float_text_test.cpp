/*
 * Checks the engine's float printing in both directions: known values must give exact texts, and
 * texts must read back to the same bits. FloatToChars gives the shortest text that still
 * identifies the float, while FloatToCharsFixed never uses an exponent. Both write into a caller's
 * buffer and return the end of the text, with no terminating zero, so the tests build strings from
 * the pointer pair.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/core/StdCompat.h"

namespace siphon {
namespace {

// Save files and the currency counters print floats through these; both builds (desktop
// libstdc++, browser libc++) must print the very same text.
TEST(FloatText, PrintsWhatTheDesktopsToCharsPrints) {
    struct Case {
        float value;
        const char* shortest;
        const char* fixed;
    };
    // The shorter notation wins in the shortest column: 1e9 prints as "1e+09" (5 characters
    // against 10), but 12345678 stays plain (8 against 13).
    const Case cases[] = {
        {0.0f, "0", "0"},
        {-0.0f, "-0", "-0"},
        {1.0f, "1", "1"},
        {0.1f, "0.1", "0.1"},
        {0.3f, "0.3", "0.3"},
        {-2.5f, "-2.5", "-2.5"},
        {65.25f, "65.25", "65.25"},
        {100.0f, "100", "100"},
        {12345678.0f, "12345678", "12345678"},
        {1e9f, "1e+09", "1000000000"},
        {1e21f, "1e+21", "1000000020040877342720"},
        {1e-4f, "1e-04", "0.0001"},
        {7e-4f, "7e-04", "0.0007"},
        {1.5e-5f, "1.5e-05", "0.000015"},
        {3.4028235e38f, "3.4028235e+38", "340282346638528859811704183484516925440"},
        {1e-45f, "1e-45", "0.000000000000000000000000000000000000000000001"},
        {1.17549435e-38f, "1.1754944e-38", "0.000000000000000000000000000000000000011754944"},
    };
    for (const Case& c : cases) {
        char buffer[64];
        EXPECT_EQ(std::string(buffer, FloatToChars(buffer, buffer + 32, c.value)), c.shortest)
            << c.shortest;
        EXPECT_EQ(std::string(buffer, FloatToCharsFixed(buffer, buffer + 64, c.value)), c.fixed)
            << c.fixed;
    }
}

TEST(FloatText, EveryFloatReadsBackExactly) {
    std::mt19937 random(25);
    for (int i = 0; i < 200000; ++i) {
        // Random bit patterns also reach subnormals and extreme exponents; the fixed seed makes a
        // failure repeatable.
        const float value = BitCast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(value)) continue;
        char buffer[32];
        const std::string text(buffer, FloatToChars(buffer, buffer + sizeof buffer, value));
        ASSERT_FALSE(text.empty());
        // Comparing bits instead of values also catches a lost minus sign, since -0.0f == 0.0f.
        EXPECT_EQ(BitCast<std::uint32_t>(std::strtof(text.c_str(), nullptr)),
                  BitCast<std::uint32_t>(value))
            << text;
    }
}

TEST(FloatText, TooSmallABufferGivesNoText) {
    char buffer[8];
    // The texts need 13 and 22 characters, so neither fits in 8; returning the start pointer means
    // nothing was written out as text.
    EXPECT_EQ(FloatToChars(buffer, buffer + sizeof buffer, 1.1754944e-38f), buffer);
    EXPECT_EQ(FloatToCharsFixed(buffer, buffer + sizeof buffer, 1e21f), buffer);
}

}  // namespace
}  // namespace siphon
