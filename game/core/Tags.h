#pragma once
// The tags the game's components test, in one place, and the one test
// written everywhere: is this the player's body? Scene builders set the same
// names on what they make.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace siphon {

struct Tags {
    static constexpr std::string_view kPlayer = "Player";  ///< the player's body and its decoy
    static constexpr std::string_view kOre = "Ore";        ///< an ore piece
    static constexpr std::string_view kGround = "Ground";  ///< the dug-out floor and the rim
    static constexpr std::string_view kVerCol = "VerCol";  ///< a soil tile's marker
    static constexpr std::string_view kDigObject = "DigObject";    ///< a buried dig object
    static constexpr std::string_view kCashObject = "CashObject";  ///< a buried cash object
    static constexpr std::string_view kWorker = "Worker";          ///< a worker's body
    static constexpr std::string_view kCash = "Cash";              ///< a cash bill
    static constexpr std::string_view kDropable = "Dropable";  ///< a side level's droppable piece
};

inline bool IsPlayer(const GameObject* object) {
    return object && object->CompareTag(Tags::kPlayer);
}

inline bool IsPlayer(const Collider* other) {
    return other && IsPlayer(other->gameObject());
}

}  // namespace siphon
