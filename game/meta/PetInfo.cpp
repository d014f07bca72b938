#include "game/meta/PetInfo.h"

#include <fmt/format.h>

namespace siphon {

std::string_view BonusTypeName(BonusType type) {
    switch (type) {
        case BonusType::Weight:
            return "Weight";
        case BonusType::Speed:
            return "Speed";
        case BonusType::Force:
            break;
    }
    return "Force";
}

std::string PetDescription(const PetInfo& pet) {
    // The shortest text that reads back as the same number: 10 -> "10", 12.5 -> "12.5".
    return fmt::format("{}% bonus {}", pet.bonusPercentage, BonusTypeName(pet.bonusType));
}

}  // namespace siphon
