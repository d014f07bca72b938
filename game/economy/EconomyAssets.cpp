// Reading the two economy assets. The only file here that includes the JSON
// parser, which is slow to compile.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "game/economy/GameCoef.h"
#include "game/economy/LevelLimits.h"

namespace siphon {
namespace {

// With both weights at 0 only the constant is left, so the formula gives the same result at every
// level. GetGeneratedValue still adds its factor and rounds.
CoefSet Flat(float value) {
    return CoefSet{0.0f, 0.0f, value, 1.0f, 1.0f};
}

// Fills a local record and copies it to out only when every member present is usable. On false,
// out is untouched, so the caller keeps a complete fallback and never a mix of file values and
// defaults.
bool ReadRecord(const Json& root, const char* name, CoefSet& out, const std::string& source) {
    const Json* record = JsonFind(root, name);
    if (!record || !record->is_object()) {
        Log::Error("{}: formula \"{}\" is missing; using a flat fallback", source, name);
        return false;
    }
    CoefSet read;
    // The two arrays are parallel: keys[k] names the member that fields[k] receives, so both must
    // keep the same order and length as the loop's count.
    const char* keys[] = {"Coef_A", "Coef_B", "Coef_C", "Coef_D", "Bonus"};
    float* fields[] = {&read.Coef_A, &read.Coef_B, &read.Coef_C, &read.Coef_D, &read.Bonus};
    for (int k = 0; k < 5; ++k) {
        const Json* member = JsonFind(*record, keys[k]);
        if (!member) continue;  // the record's own default
        // Infinity and NaN are refused as well as wrong types. GetGeneratedValue turns NaN into 0,
        // which would make a cost record free.
        if (!JsonGet(*member, *fields[k]) || !std::isfinite(*fields[k])) {
            Log::Error("{}: \"{}\" of formula \"{}\" is not a number; using a flat fallback",
                       source, keys[k], name);
            return false;
        }
    }
    out = read;
    return true;
}

// Leaves out with at least planets + 1 entries. For three planets, a list of {5, 8} becomes {5, 8,
// 8, 8}; an empty one becomes four times kFallbackCap. Entries beyond the needed number are kept.
void ReadLimits(const Json& root, const char* name, std::vector<int>& out, int planets,
                const std::string& source) {
    std::vector<int> read;
    const Json* member = JsonFind(root, name);
    if (!member)
        Log::Error("{}: \"{}\" is missing; every planet gets cap {}", source, name,
                   LevelLimits::kFallbackCap);
    else if (!JsonGet(*member, read))
        Log::Error("{}: \"{}\" is not a list of whole numbers; every planet gets cap {}", source,
                   name, LevelLimits::kFallbackCap);
    // One more than the number of planets, because planet numbers index the array directly and
    // entry 0 is not a planet.
    const auto needed = static_cast<size_t>(planets) + 1;
    if (!read.empty() && read.size() < needed)
        Log::Warn("{}: \"{}\" has {} entries, {} planets need {}; the last one repeats", source,
                  name, read.size(), planets, needed);
    // Taken before the resize, while back() is still the last value from the file.
    const int fill = read.empty() ? LevelLimits::kFallbackCap : read.back();
    if (read.size() < needed) read.resize(needed, fill);
    out = std::move(read);
}

}  // namespace

GameCoef GameCoef::Fallback() {
    GameCoef c;
    // Large but finite, so the row shows a real price. With round 100 and factor 1 it gives 100001
    // / 100 = 1000.01, rounded to 1000, and so a price of 100000.
    const float farAway = 100000.0f;
    c.P_VaccumCostCoef = Flat(farAway);
    c.P_VaccumPowerCoef = Flat(1.0f);
    c.P_StackerCostCoef = Flat(farAway);
    c.P_StackerCountCoef = Flat(10.0f);
    c.P_SpeedCostCoef = Flat(farAway);
    c.P_SpeedValueCoef = Flat(2000.0f);
    c.W1StackerCostCoef = Flat(farAway);
    c.W1StackerCountCoef = Flat(10.0f);
    c.W2StackerCostCoef = Flat(farAway);
    c.W2StackerCountCoef = Flat(10.0f);
    c.AM_StorageCostCoef = Flat(farAway);
    c.AM_StorageValueCoef = Flat(20.0f);
    c.AM_GemProdCostCoef = Flat(farAway);
    c.AM_GemProdSpeedCoef = Flat(5.0f);
    return c;
}

GameCoef ParseGameCoef(std::string_view text, const std::string& source) {
    // Starting from the fallback means a record that ReadRecord rejects needs no further handling;
    // the good records replace theirs one by one.
    GameCoef coef = GameCoef::Fallback();
    Json root;
    std::string error;
    if (!JsonParse(text, root, error) || !root.is_object()) {
        // A text can parse and still be no object, such as a list. The parser has no error to
        // report then, so the message supplies its own reason.
        Log::Error("{} cannot be used ({}); every formula uses a flat fallback", source,
                   error.empty() ? "the top level is not an object" : error);
        return coef;
    }
    // Pairs a record's name in the asset with the member it fills. A formula added to GameCoef
    // needs an entry in the table below, or it keeps its fallback whatever the asset says.
    struct Entry {
        const char* name;
        CoefSet GameCoef::*field;
    };
    static constexpr Entry kRecords[] = {
        {"P_VaccumCostCoef", &GameCoef::P_VaccumCostCoef},
        {"P_VaccumPowerCoef", &GameCoef::P_VaccumPowerCoef},
        {"P_StackerCostCoef", &GameCoef::P_StackerCostCoef},
        {"P_StackerCountCoef", &GameCoef::P_StackerCountCoef},
        {"P_SpeedCostCoef", &GameCoef::P_SpeedCostCoef},
        {"P_SpeedValueCoef", &GameCoef::P_SpeedValueCoef},
        {"W1StackerCostCoef", &GameCoef::W1StackerCostCoef},
        {"W1StackerCountCoef", &GameCoef::W1StackerCountCoef},
        {"W2StackerCostCoef", &GameCoef::W2StackerCostCoef},
        {"W2StackerCountCoef", &GameCoef::W2StackerCountCoef},
        {"AM_StorageCostCoef", &GameCoef::AM_StorageCostCoef},
        {"AM_StorageValueCoef", &GameCoef::AM_StorageValueCoef},
        {"AM_GemProdCostCoef", &GameCoef::AM_GemProdCostCoef},
        {"AM_GemProdSpeedCoef", &GameCoef::AM_GemProdSpeedCoef},
    };
    // The result can be ignored: ReadRecord has logged the failure, and the field still holds its
    // fallback.
    for (const Entry& e : kRecords) ReadRecord(root, e.name, coef.*(e.field), source);
    return coef;
}

int LevelLimits::At(const std::vector<int>& limits, int planet, const char* what) {
    // Checked first because back() on an empty vector is undefined.
    if (limits.empty()) {
        Log::Warn("Level limits \"{}\" are empty; reading 0", what);
        return 0;
    }
    // A negative planet also gets the last entry, not the first. With four entries, planets -1 and
    // 7 both read entry 3.
    if (planet < 0 || planet >= static_cast<int>(limits.size())) {
        Log::Warn("Level limits \"{}\" have no planet {}; using the last entry", what, planet);
        return limits.back();
    }
    return limits[static_cast<size_t>(planet)];
}

LevelLimits LevelLimits::Fallback(int planets) {
    LevelLimits l;
    // A negative count is treated as 0, which still leaves one entry, so At() finds something to
    // return.
    const auto size = static_cast<size_t>(std::max(planets, 0)) + 1;
    for (auto* v : {&l.pVaccumLimits, &l.pStackLimits, &l.pSpeedLimits, &l.amSpeedLimits,
                    &l.amStackLimits, &l.W1Limits, &l.W2Limits})
        v->assign(size, kFallbackCap);
    return l;
}

LevelLimits ParseLevelLimits(std::string_view text, int planets, const std::string& source) {
    Json root;
    std::string error;
    if (!JsonParse(text, root, error) || !root.is_object()) {
        Log::Error("{} cannot be used ({}); no upgrade is capped", source,
                   error.empty() ? "the top level is not an object" : error);
        return LevelLimits::Fallback(planets);
    }
    // The arrays start empty and are filled independently, so one bad list falls back alone while
    // the others keep their values from the file.
    LevelLimits l;
    ReadLimits(root, "pVaccumLimits", l.pVaccumLimits, planets, source);
    ReadLimits(root, "pStackLimits", l.pStackLimits, planets, source);
    ReadLimits(root, "pSpeedLimits", l.pSpeedLimits, planets, source);
    ReadLimits(root, "amSpeedLimits", l.amSpeedLimits, planets, source);
    ReadLimits(root, "amStackLimits", l.amStackLimits, planets, source);
    ReadLimits(root, "W1Limits", l.W1Limits, planets, source);
    ReadLimits(root, "W2Limits", l.W2Limits, planets, source);
    return l;
}

}  // namespace siphon
