/*
 * Feeds player tuning text to the parser and checks both its result and what it logs. The shipped
 * file must pass silently, while a bad field is reported and leaves a usable value behind.
 */
#include <gtest/gtest.h>

#include "content/ContentAssets.h"
#include "content/models/PlayerTuning.h"
#include "engine/core/Log.h"

namespace siphon {
namespace {

TEST(PlayerTuningFile, TheShippedFileReadsWithoutComplaint) {
    LogCapture log;
    auto text = AssetText("player.json");
    ASSERT_TRUE(text);
    PlayerTuning t;
    EXPECT_TRUE(ParsePlayerTuning(*text, t));
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST(PlayerTuningFile, BadFieldsKeepSaneValues) {
    struct Case {
        const char* text;
        bool usable;
        const char* complaint;  ///< a fragment of the log line, or empty
    } cases[] = {
        {"not json", false, "not usable"},
        {"[1, 2]", false, "not usable"},
        {R"({"body": {"mass": "heavy"}})", true, "body.mass"},
        {R"({"body": {"mass": -3}})", true, "body.mass"},
        {R"({"camera": {"offset": [1, 2]}})", true, "camera.offset"},
        {R"({"vacuum": {"suctionVel": 0}})", true, "vacuum.suctionVel"},
        {R"({"pets": {"pet1Point": [1, 2, 3]}})", true, ""},
    };
    for (const Case& c : cases) {
        LogCapture log;
        PlayerTuning t;
        // Only text that is no JSON object is refused outright; a bad field still returns true and
        // is named in the log.
        EXPECT_EQ(ParsePlayerTuning(c.text, t), c.usable) << c.text;
        if (*c.complaint)
            EXPECT_TRUE(log.Contains(c.complaint)) << c.text;
        else
            EXPECT_TRUE(log.Lines().empty()) << c.text;
        EXPECT_GT(t.mass, 0.0f) << c.text;
        EXPECT_GT(t.suctionVel, 0.0f) << c.text;
        // The offset with two numbers instead of three must leave the default whole, not half
        // overwritten.
        EXPECT_EQ(t.cameraOffset, PlayerTuning().cameraOffset) << c.text;
    }
    PlayerTuning t;
    ASSERT_TRUE(ParsePlayerTuning(R"({"pets": {"pet1Point": [1, 2, 3]}})", t));
    EXPECT_EQ(t.pet1Point, Vec3(1, 2, 3));
}

}  // namespace
}  // namespace siphon
