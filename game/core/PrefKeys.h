#pragma once
// Every preference key of the game with its type and default, in one place.
// Readers and writers go through these so a key's text and default can never
// drift apart between two files. A read of a missing key yields the default
// and creates nothing.
#include <string>
#include <string_view>

#include "engine/storage/PlayerPrefs.h"

namespace siphon::prefs {

struct IntKey {
    std::string_view name;
    int defaultValue;
    int Get() const { return PlayerPrefs::GetInt(name, defaultValue); }
    bool Set(int value) const { return PlayerPrefs::SetInt(name, value); }
};

struct FloatKey {
    std::string_view name;
    float defaultValue;
    float Get() const { return PlayerPrefs::GetFloat(name, defaultValue); }
    bool Set(float value) const { return PlayerPrefs::SetFloat(name, value); }
};

struct TextKey {
    std::string_view name;
    std::string_view defaultValue;
    std::string Get() const { return PlayerPrefs::GetString(name, defaultValue); }
    bool Set(std::string_view value) const { return PlayerPrefs::SetString(name, value); }
};

/// A text key whose name is built at run time ("Fossil3", "ShopSkin").
struct BuiltTextKey {
    std::string name;
    std::string_view defaultValue;
    std::string Get() const { return PlayerPrefs::GetString(name, defaultValue); }
    bool Set(std::string_view value) const { return PlayerPrefs::SetString(name, value); }
};

struct BuiltIntKey {
    std::string name;
    int defaultValue;
    int Get() const { return PlayerPrefs::GetInt(name, defaultValue); }
    bool Set(int value) const { return PlayerPrefs::SetInt(name, value); }
};

// Progression and calendar.
inline constexpr IntKey kCurLevel{"CurLevel", 1};
inline constexpr IntKey kUnlockedLevel{"UnlockedLevel", 1};
inline constexpr TextKey kStars{"Stars", "0"};
inline constexpr TextKey kLevelLoad{"LevelLoad", "0"};
inline constexpr IntKey kMissionID{"MissionID", 0};
/// Its default is the running build's version, so it is read with that.
inline constexpr std::string_view kVersion = "Version";
inline constexpr TextKey kLastPalyed{"LastPalyed", "1-1-2000 00:00:00"};
inline constexpr IntKey kDailyLogin{"DailyLogin", 0};
inline constexpr IntKey kRewardCollected{"RewardCollected", 0};
inline constexpr IntKey kClaimed{"Claimed", 0};
inline constexpr IntKey kBonus2ID{"bonus2ID", 0};
inline constexpr IntKey kDungeonID{"dungeonID", 0};
inline constexpr IntKey kBonusCounter{"BonusCounter", 1};
inline constexpr IntKey kBonusSet{"BonusSet", 0};

// Economy and upgrades.
inline constexpr IntKey kCash{"Cash", 0};
inline constexpr IntKey kCoins{"Coins", 0};
inline constexpr IntKey kSuckerLevel{"SuckerLevel", 1};
inline constexpr IntKey kStackerLevel{"StackerLevel", 1};
inline constexpr IntKey kSpeedLevel{"SpeedLevel", 1};
inline constexpr IntKey kAMStackerLevel{"AMStackerLevel", 1};
inline constexpr IntKey kAMSpeedLevel{"AMSpeedLevel", 1};
inline constexpr IntKey kW1Level{"W1Level", 1};
inline constexpr IntKey kW2Level{"W2Level", 1};
inline constexpr IntKey kMinerUnlocked{"MinerUnlocked", 0};

// Settings and tutorials.
inline constexpr IntKey kIsSound{"isSound", 1};
inline constexpr IntKey kIsHaptic{"isHaptic", 1};
inline constexpr IntKey kTut{"Tut", 0};
inline constexpr IntKey kTut2{"Tut2", 0};
inline constexpr IntKey kTut3{"Tut3", 0};
/// 1 once the player walked for the first time: the "drag to move" hint is done.
inline constexpr IntKey kMoveHint{"MoveHint", 0};

// Power-up pads: one character per pad kind, "1" once that kind was granted.
// 0 gun boost, 1 magnet, 2 stack boost, 3 drone, 4 jetpack, 5 black hole,
// 6 extra dynamite; 7 to 9 are unused.
inline constexpr TextKey kFree{"Free", "0000000000"};

// Shop and pets. Shop texts: character k is "1" when item k is owned.
inline constexpr std::string_view kShopOwnedDefault = "10000000000";
/// "Shop" + category ("Skin", "Vacuum", "Vehicle").
inline BuiltTextKey ShopKey(std::string_view category) {
    return {"Shop" + std::string(category), kShopOwnedDefault};
}
/// "Cur" + category: the equipped item of that category.
inline BuiltIntKey CurKey(std::string_view category) {
    return {"Cur" + std::string(category), 0};
}
/// "Fossil" + n: parts 0..2 found, character 3 assembled in the museum.
inline BuiltTextKey FossilKey(int n) {
    return {"Fossil" + std::to_string(n), "0000"};
}
inline constexpr IntKey kLastFossil{"LastFossil", 1};
inline constexpr IntKey kPet1{"Pet1", -1};
inline constexpr IntKey kPet2{"Pet2", -1};
inline constexpr FloatKey kPet2Timer{"pet2Timer", 0.0f};

}  // namespace siphon::prefs
