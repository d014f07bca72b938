#pragma once
// What a pet is: its name, model, the player value it raises and by how much.
#include <string>
#include <string_view>

#include "engine/core/Template.h"

namespace siphon {

enum class BonusType { Force = 0, Weight = 1, Speed = 2 };

/// "Force", "Weight", "Speed": the names the pet descriptions show.
std::string_view BonusTypeName(BonusType type);

struct PetInfo {
    std::string name;
    Template model;
    std::string icon = "star";
    BonusType bonusType = BonusType::Force;
    float bonusPercentage = 10.0f;
};

/// "10% bonus Force", "12.5% bonus Speed".
std::string PetDescription(const PetInfo& pet);

}  // namespace siphon
