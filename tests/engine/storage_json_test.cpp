/*
 * Checks the JSON layer in both directions: values to text with JsonDump, text to values with
 * JsonParse, and typed reads with JsonGet. Floats must survive the trip bit for bit and objects
 * must keep their order. Failures are reported through a false result, with an error text from the
 * parser, and leave the caller's output as it was. Outputs are therefore filled with a known value
 * before a call that should fail.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

#include "engine/core/StdCompat.h"
#include "engine/storage/Json.h"

namespace siphon {
namespace {

float ThroughText(float value, std::string* text = nullptr) {
    std::string dumped = JsonDump(Json(value));
    if (text) *text = dumped;
    Json back;
    std::string error;
    EXPECT_TRUE(JsonParse(dumped, back, error)) << dumped << ": " << error;
    // Starts as NaN, so a read that failed to store anything cannot match a finite input.
    float out = std::nanf("");
    EXPECT_TRUE(JsonGet(back, out)) << dumped;
    return out;
}

// The text is the shortest that reads back as the same float: 0.2f gives "0.2", not the
// 0.20000000298023224 it would show as a double. Whole numbers keep ".0", and very small or large
// values switch to an exponent.
TEST(Json, FloatsPrintShortAndReadBackExactly) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.2f, "0.2"},
        {0.1f, "0.1"},
        {1.0f, "1.0"},
        {-0.0f, "-0.0"},
        {0.0f, "0.0"},
        {100.0f, "100.0"},
        {123456.79f, "123456.79"},
        {0.0001f, "0.0001"},
        {1e-5f, "1e-05"},
        {16777216.0f, "1.6777216e+07"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {FLT_MIN, "1.1754944e-38"},
        {1.1754942e-38f, "1.1754942e-38"},
        {FLT_MAX, "3.4028235e+38"},
        {-FLT_MAX, "-3.4028235e+38"},
    };
    for (const Case& c : cases) {
        std::string text;
        float back = ThroughText(c.value, &text);
        EXPECT_EQ(text, c.text);
        // Compares bits because -0.0f == 0.0f holds, which would hide a lost sign.
        EXPECT_EQ(BitCast<uint32_t>(back), BitCast<uint32_t>(c.value)) << c.text;
    }
}

TEST(Json, RandomFloatsRoundTripBitForBit) {
    std::mt19937 random(2024);
    int checked = 0;
    while (checked < 100000) {
        uint32_t bits = static_cast<uint32_t>(random());
        // Every fourth value is a subnormal, which a plain bit draw rarely gives.
        if (checked % 4 == 0) bits &= 0x807fffffu;
        // Clearing the exponent bits leaves sign and mantissa, which makes the value subnormal or
        // zero.
        float value = BitCast<float>(bits);
        // JSON has no infinity or NaN, so those draws are skipped without being counted.
        if (!std::isfinite(value)) continue;
        ++checked;
        ASSERT_EQ(BitCast<uint32_t>(ThroughText(value)), bits) << value;
    }
}

TEST(Json, ObjectsKeepInsertionOrder) {
    Json save = Json::object();
    save["digChuckDatas"] = Json::array({Json{{"name", "0:0:1"}, {"dug", {1.0f, 0.2f}}}});
    save["playerStacker"] = {3, 1, 2};
    save["cashData"] = {{"objects", 4}, {"lastCost", 10}};
    save["BombCount"] = 2;
    save["BonusVisited"] = false;
    save["JetpackCooldown"] = 0.5f;
    const std::string text = JsonDump(save);
    EXPECT_EQ(text,
              "{\"digChuckDatas\":[{\"name\":\"0:0:1\",\"dug\":[1.0,0.2]}],"
              "\"playerStacker\":[3,1,2],\"cashData\":{\"objects\":4,\"lastCost\":10},"
              "\"BombCount\":2,\"BonusVisited\":false,\"JetpackCooldown\":0.5}");
    Json back;
    std::string error;
    ASSERT_TRUE(JsonParse(text, back, error));
    // Parsing and printing again gives the same text, so the parser keeps the key order as well.
    EXPECT_EQ(JsonDump(back), text);
}

TEST(Json, BadTextIsReportedWithoutThrowing) {
    const std::string deep(100000, '[');
    const std::string cases[] = {
        "",
        "{",
        "{\"a\":}",
        "[1,2",
        "tru",
        "{\"a\":1} trailing",
        "{\"a\" 1}",
        "1e999",
        "\"\xff\xfe\"",
        "{\"a\":\"unterminated}",
        deep,
        "\x00{}",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 20));
        // Holds a value beforehand to show that a failed parse does not touch it.
        Json out = Json{{"kept", 1}};
        std::string error;
        EXPECT_FALSE(JsonParse(text, out, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(JsonDump(out), "{\"kept\":1}");
    }
}

// Wraps the text in arrays: Nested(2, "1") gives "[[1]]".
std::string Nested(int depth, const std::string& inside = "") {
    return std::string(static_cast<size_t>(depth), '[') + inside +
           std::string(static_cast<size_t>(depth), ']');
}

TEST(Json, NestingIsCappedBeforeItCanOverflowTheStack) {
    Json out;
    std::string error;
    EXPECT_TRUE(JsonParse(Nested(kJsonMaxDepth), out, error)) << error;
    // Copying and printing a value recurse once per level.
    Json copy = out;
    EXPECT_EQ(JsonDump(copy), Nested(kJsonMaxDepth));

    // The third text has only 64 arrays, but the object around them makes 65 levels, so both kinds
    // of bracket count.
    for (const std::string& text :
         {Nested(kJsonMaxDepth + 1), Nested(1000000), "{\"a\":" + Nested(kJsonMaxDepth) + "}"}) {
        SCOPED_TRACE(text.size());
        Json kept = Json{{"kept", 1}};
        EXPECT_FALSE(JsonParse(text, kept, error));
        EXPECT_NE(error.find("nesting deeper than 64 levels"), std::string::npos) << error;
        EXPECT_EQ(JsonDump(kept), "{\"kept\":1}");
    }
    // Brackets inside strings, escaped quotes among them, are text, not nesting.
    const std::string brackets =
        "[\"" + std::string(200, '[') + "\\\"" + std::string(200, '{') + "\"]";
    // The string holds 400 brackets, far over the limit. Taking the escaped quote for the end of
    // the string would expose the second 200 to the count.
    EXPECT_TRUE(JsonParse(brackets, out, error)) << error;
    // A format can ask for less.
    EXPECT_FALSE(JsonParse(Nested(5), out, error, 4));
    EXPECT_TRUE(JsonParse(Nested(4), out, error, 4));
}

TEST(Json, DumpReplacesInvalidTextInsteadOfThrowing) {
    Json value = {{"name", std::string("bad \xff byte")}};
    // The byte 0xFF never occurs in valid UTF-8. It is replaced by U+FFFD, which is EF BF BD in
    // UTF-8.
    EXPECT_EQ(JsonDump(value), "{\"name\":\"bad \xEF\xBF\xBD byte\"}");
}

TEST(Json, TypedReadersRefuseWrongTypes) {
    Json doc;
    std::string error;
    ASSERT_TRUE(JsonParse(R"({"i":3,"neg":-5,"f":1.5,"whole":2,"b":true,"s":"x","null":null,
        "huge":3000000000,"li":[1,2],"lf":[1.5,2],"lb":[true,false],"mixed":[1,"x"],
        "lfBad":[1.5,null],"obj":{"i":1}})",
                          doc, error))
        << error;

    auto readInt = [&](const char* key) {
        int v = -99;
        bool ok = JsonGet(doc, key, v);
        return ok ? v : (v == -99 ? -99 : -100);  // -100 would mean `out` changed on failure
    };
    EXPECT_EQ(readInt("i"), 3);
    EXPECT_EQ(readInt("neg"), -5);
    // Reading an int neither rounds nor wraps: 1.5 is refused, and so is 3000000000, which is
    // above the 32-bit maximum of 2147483647.
    for (const char* key : {"f", "b", "s", "null", "huge", "li", "obj", "missing"}) {
        EXPECT_EQ(readInt(key), -99) << key;
    }

    float f = -99.0f;
    // The other direction is allowed: a whole number reads as a float.
    EXPECT_TRUE(JsonGet(doc, "whole", f));
    EXPECT_EQ(f, 2.0f);
    for (const char* key : {"b", "s", "null", "lf", "missing"}) {
        f = -99.0f;
        EXPECT_FALSE(JsonGet(doc, key, f)) << key;
        EXPECT_EQ(f, -99.0f);
    }

    bool b = false;
    EXPECT_TRUE(JsonGet(doc, "b", b) && b);
    b = false;
    EXPECT_FALSE(JsonGet(doc, "i", b));
    EXPECT_FALSE(b);

    std::string s = "kept";
    EXPECT_FALSE(JsonGet(doc, "i", s));
    EXPECT_EQ(s, "kept");
    EXPECT_TRUE(JsonGet(doc, "s", s));
    EXPECT_EQ(s, "x");

    std::vector<int> ints = {7};
    // The first element is a valid int and the second is not. The vector must still hold {7}, so a
    // partly read list never reaches the caller.
    EXPECT_FALSE(JsonGet(doc, "mixed", ints));
    EXPECT_FALSE(JsonGet(doc, "lf", ints));
    EXPECT_FALSE(JsonGet(doc, "i", ints));
    EXPECT_EQ(ints, std::vector<int>{7});
    EXPECT_TRUE(JsonGet(doc, "li", ints));
    EXPECT_EQ(ints, (std::vector<int>{1, 2}));

    std::vector<float> floats = {7.0f};
    EXPECT_FALSE(JsonGet(doc, "lfBad", floats));
    EXPECT_EQ(floats, std::vector<float>{7.0f});
    // The list mixes 1.5 with the whole number 2, which is accepted as 2.0.
    EXPECT_TRUE(JsonGet(doc, "lf", floats));
    EXPECT_EQ(floats, (std::vector<float>{1.5f, 2.0f}));

    std::vector<bool> flags;
    EXPECT_FALSE(JsonGet(doc, "li", flags));
    EXPECT_TRUE(JsonGet(doc, "lb", flags));
    EXPECT_EQ(flags, (std::vector<bool>{true, false}));

    // Keys of something that is not an object are simply missing.
    int v = 0;
    EXPECT_FALSE(JsonGet(doc["li"], "i", v));
    EXPECT_EQ(JsonFind(doc, "missing"), nullptr);
    // An ASSERT, since the next line dereferences the pointer.
    ASSERT_NE(JsonFind(doc, "obj"), nullptr);
    EXPECT_TRUE(JsonGet(*JsonFind(doc, "obj"), "i", v));
    EXPECT_EQ(v, 1);
}

}  // namespace
}  // namespace siphon
