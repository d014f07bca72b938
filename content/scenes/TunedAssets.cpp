/*
 * Parses each compiled-in asset on the first call for it and keeps the result in a function-local
 * static, so later calls return the same object and the parse runs once even with several threads.
 * A missing asset yields the fallback or the struct's defaults.
 */
#include "content/scenes/TunedAssets.h"

#include <string>

#include "content/ContentAssets.h"
#include "engine/core/Log.h"

namespace siphon {

const GameCoef& TunedGameCoef() {
    static const GameCoef coef = [] {
        auto text = AssetText("gamecoef.json");
        return text ? ParseGameCoef(*text, "gamecoef.json") : GameCoef::Fallback();
    }();
    return coef;
}

const LevelLimits& TunedLevelLimits() {
    static const LevelLimits limits = [] {
        auto text = AssetText("levellimits.json");
        return text ? ParseLevelLimits(*text, kMaxLevel, "levellimits.json")
                    : LevelLimits::Fallback(kMaxLevel);
    }();
    return limits;
}

const PublisherSettings& TunedPublisherSettings() {
    static const PublisherSettings settings = [] {
        PublisherSettings s;
        std::string error;
        auto text = AssetText("publisher.json");
        // A missing asset skips both the parse and the log line.
        if (text && !ParsePublisherSettings(*text, s, error))
            Log::Error("publisher.json cannot be used ({}); the kit runs on its defaults", error);
        return s;
    }();
    return settings;
}

const GameTuning& TunedGameTuning() {
    static const GameTuning tuning = [] {
        GameTuning t;
        // Parses into t, over the defaults it was built with.
        if (auto text = AssetText("tuning.json")) ParseGameTuning(*text, t, "tuning.json");
        return t;
    }();
    return tuning;
}

}  // namespace siphon
