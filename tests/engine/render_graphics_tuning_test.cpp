// graphics.json as the game reads it: the shipped file, and values it must refuse.
#include <gtest/gtest.h>

#include <string>

#include "content/ContentAssets.h"
#include "content/GraphicsTuning.h"
#include "engine/core/Log.h"

namespace siphon {
namespace {

// Parses the shipped file over a settings object with one value changed, so the result shows what
// the file itself sets.
TEST(GraphicsTuning, ShippedFileMultisamplesOnGpusAndFiltersEdgesElsewhere) {
    auto text = AssetText("graphics.json");
    ASSERT_TRUE(text.has_value());
    GraphicsSettings s;
    // Cleared first, so the true expected at the end must come from the file and not from a
    // default.
    s.edgeFilter = false;
    LogCapture log;
    ASSERT_TRUE(ParseGraphicsSettings(*text, s));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(s.msaaSamples, 4);
    EXPECT_FALSE(s.multisampleInSoftware);
    EXPECT_TRUE(s.edgeFilter);
}

// Each document holds one bad value. The parse still succeeds, the log names the key, and the
// settings stay equal to a default-constructed GraphicsSettings. Type and range both count: 64 and
// 0.1 are numbers, yet are refused.
TEST(GraphicsTuning, UnusableValuesKeepWhatWasThereWithAWarning) {
    struct Case {
        const char* json;
        const char* key;
    };
    for (const Case c : {Case{R"({"edgeFilter": "yes"})", "edgeFilter"},
                         Case{R"({"msaaSamples": 64})", "msaaSamples"},
                         Case{R"({"resolutionScale": 0.1})", "resolutionScale"},
                         Case{R"({"multisampleInSoftware": 1})", "multisampleInSoftware"}}) {
        SCOPED_TRACE(c.json);
        GraphicsSettings s;
        LogCapture log;
        EXPECT_TRUE(ParseGraphicsSettings(c.json, s));
        EXPECT_TRUE(log.Contains(c.key));
        EXPECT_EQ(s.msaaSamples, GraphicsSettings{}.msaaSamples);
        EXPECT_EQ(s.resolutionScale, GraphicsSettings{}.resolutionScale);
        EXPECT_EQ(s.edgeFilter, GraphicsSettings{}.edgeFilter);
        EXPECT_EQ(s.multisampleInSoftware, GraphicsSettings{}.multisampleInSoftware);
    }
    GraphicsSettings s;
    LogCapture log;
    // A top-level array has no keys to read, so here the whole parse fails instead of skipping one
    // value.
    EXPECT_FALSE(ParseGraphicsSettings("[1, 2]", s));
    EXPECT_TRUE(log.Contains("not usable"));
}

}  // namespace
}  // namespace siphon
