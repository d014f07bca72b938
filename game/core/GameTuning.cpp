// Reading tuning.json into the level's settings struct.
#include "game/core/GameTuning.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"

namespace siphon {
namespace {

// One section of the file; every read names the field it could not use.
class Section {
  public:
    // A section that is absent leaves object_ null without a warning, and every later read then
    // returns at once. A section of the wrong type is reported once and treated as absent. object_
    // points into the parsed tree, so root must outlive the section.
    Section(const Json& root, const char* name, std::string_view source)
        : object_(JsonFind(root, name)), name_(name), source_(source) {
        if (object_ && !object_->is_object()) {
            Warn("", "is not an object");
            object_ = nullptr;
        }
    }

    /// A number no smaller than `least`.
    template <class T>
    void Read(const char* key, T& field, T least) {
        // An absent key is normal and stays silent; only a value that is present but unusable is
        // logged.
        const Json* member = object_ ? JsonFind(*object_, key) : nullptr;
        if (!member) return;
        T value{};
        // The finite test is needed besides the minimum: NaN compares false with everything, so it
        // would slip past the "too small" check and be stored.
        if (!JsonGet(*member, value) || !std::isfinite(static_cast<double>(value))) {
            Warn(key, "is not a number");
        } else if (value < least) {
            Warn(key, "is too small");
        } else {
            field = value;
        }
    }

    void ReadRounding(const char* key, FormulaRounding& field) {
        const Json* member = object_ ? JsonFind(*object_, key) : nullptr;
        if (!member) return;
        std::vector<int> pair;
        // The size is tested before the elements are indexed. The first number must be at least 1
        // because results are multiples of it; the second may be any integer. So [100, 1] is taken
        // and [0, 5] is refused.
        if (!JsonGet(*member, pair) || pair.size() != 2 || pair[0] < 1) {
            Warn(key, "must be [round, factor] with round at least 1");
            return;
        }
        field = {pair[0], pair[1]};
    }

    /// Three shares in 0..1 that do not fall.
    void ReadThresholds(const char* key, std::array<float, 3>& field) {
        const Json* member = object_ ? JsonFind(*object_, key) : nullptr;
        if (!member) return;
        std::vector<float> values;
        // The size test comes first and guards the indexing. Equal neighbours pass, but the first
        // share must be above 0: [0.5, 0.5, 1] is accepted, [0.5, 0.4, 0.9] is not.
        const bool usable = JsonGet(*member, values) && values.size() == 3 && values[0] > 0.0f &&
                            values[0] <= values[1] && values[1] <= values[2] && values[2] <= 1.0f;
        if (!usable) {
            Warn(key, "must be three rising shares in 0..1");
            return;
        }
        field = {values[0], values[1], values[2]};
    }

  private:
    // An empty key stands for the section itself, and the dot is then dropped: "stars" against
    // "stars.thresholds".
    void Warn(const char* key, const char* why) const {
        Log::Warn("{}: \"{}{}{}\" {}; keeping its default", source_, name_, *key ? "." : "", key,
                  why);
    }

    const Json* object_;
    const char* name_;
    std::string_view source_;
};

}  // namespace

bool ParseGameTuning(std::string_view text, GameTuning& out, std::string_view source) {
    Json root;
    std::string error;
    if (!JsonParse(text, root, error) || !root.is_object()) {
        // An empty error means that the text parsed but its root is no object, for example a bare
        // array.
        Log::Error("{} is not usable ({}); the level keeps its defaults", source,
                   error.empty() ? "not an object" : error);
        return false;
    }
    // Work starts from a copy of the caller's values, so whatever the text omits keeps what `out`
    // held, which need not be the struct's defaults.
    GameTuning t = out;
    Section stars(root, "stars", source);
    stars.ReadThresholds("thresholds", t.starThresholds);
    // The minimum's literal must have the field's own type, 0 for an int and 0.0f for a float,
    // since both deduce the same T. The minimum itself is accepted.
    stars.Read("secondStarCash", t.secondStarCash, 0);
    stars.Read("secondStarCashPerPlanet", t.secondStarCashPerPlanet, 0);

    Section rewards(root, "rewards", source);
    rewards.Read("videoUpgradesPerVisit", t.videoUpgradesPerVisit, 0);
    rewards.Read("freeCoinReward", t.freeCoinReward, 0);
    rewards.Read("interstitialWarmUp", t.interstitialWarmUp, 0.0f);

    Section rounding(root, "rounding", source);
    rounding.ReadRounding("vacuumPrice", t.vacuumPrice);
    rounding.ReadRounding("stackPrice", t.stackPrice);
    rounding.ReadRounding("speedPrice", t.speedPrice);
    rounding.ReadRounding("vacuumPower", t.vacuumPower);
    rounding.ReadRounding("stackSize", t.stackSize);
    rounding.ReadRounding("walkPush", t.walkPush);
    rounding.ReadRounding("workerPrice", t.workerPrice);
    rounding.ReadRounding("workerStack", t.workerStack);
    rounding.ReadRounding("minerPrice", t.minerPrice);
    rounding.ReadRounding("minerStorage", t.minerStorage);

    Section stack(root, "stack", source);
    stack.Read("pickupRadius", t.stack.pickupRadius, 0.1f);
    stack.Read("wideRadius", t.stack.wideRadius, 0.1f);
    // A factor of at least 1 means that a boost can never weaken digging.
    stack.Read("vacuumBoost", t.stack.vacuumBoost, 1.0f);
    stack.Read("magnetDuration", t.stack.magnetDuration, 0.0f);
    stack.Read("stackBoostDuration", t.stack.stackBoostDuration, 0.0f);
    stack.Read("suckerBoostDuration", t.stack.suckerBoostDuration, 0.0f);

    Section conveyor(root, "conveyor", source);
    // The minimum of 1 keeps a bill from being worth nothing, whereas a bonus share of 0 is
    // allowed and simply adds no units.
    conveyor.Read("billValue", t.billValue, 1);
    conveyor.Read("bonusShare", t.bonusShare, 0.0f);

    Section campaign(root, "campaign", source);
    campaign.Read("hoursPerDay", t.campaignHoursPerDay, 0.0f);
    out = t;
    return true;
}

}  // namespace siphon
