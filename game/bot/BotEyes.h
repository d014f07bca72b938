#pragma once
// What the bot sees of a planet: what the screen shows a player (the cash
// counter, the progress bar and its stars, the stack on the character's back,
// the upgrade marker and popup) and where things stand in the scene (the
// player, the soil still standing, landed gems, the stations). It reads, it
// never changes anything.
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace siphon {

class ChunkManager;
class FloatingJoystick;
class GameObject;
class UpgradePoint;
class AutoMiner;
class WorkerController;

/// A counter as numFormator writes it ("950", "1.1K", "2M"); nullopt for anything else.
std::optional<long long> ParseCounter(const std::string& text);

struct BotView {
    bool inLevel = false;  ///< a planet with its player is running
    Vec3 player{0.0f};
    Quat playerRotation{1.0f, 0.0f, 0.0f, 0.0f};
    FloatingJoystick* joystick = nullptr;
    long long cash = 0;              ///< as the cash counter shows it
    float progress = 0.0f;           ///< the progress bar's fill, 0..1
    int stars = 0;                   ///< stars shown on the progress bar
    int stacked = 0;                 ///< pieces on the character's back
    int capacity = 0;                ///< what the stack holds; 0 while the level has no stack
    bool upgradeAffordable = false;  ///< the upgrade marker is up
    bool upgradePopup = false;       ///< the upgrade station's popup is open
    bool hireOpen = false;           ///< a worker not hired yet may be hired on this planet
    bool hireAffordable = false;     ///< and its price is in the wallet
    bool hirePopup = false;          ///< the worker station's popup is open
    bool unlockOpen = false;         ///< the auto-miner's pad stands
    bool unlockAffordable = false;   ///< and what is left to pay is in the wallet
    int pilePieces = 0;              ///< pieces waiting on the auto-miner's pile
};

class BotEyes {
  public:
    BotView Look() const;

    /// The soil marker nearest `from` (awake chunks first), or nullptr.
    /// `skip` is a marker to pass over (one the bot could not reach).
    GameObject* NearestSoil(Vec3 from, const GameObject* skip) const;
    /// The nearest landed, unstacked gem within `radius` other than `skip`, or nullptr.
    GameObject* NearestGem(Vec3 from, float radius, const GameObject* skip) const;

    /// Where to stand in each station, when the planet has it.
    std::optional<Vec3> SellPoint() const;
    std::optional<Vec3> CashPickup() const;
    std::optional<Vec3> UpgradeSpot() const;
    UpgradePoint* Upgrades() const;
    std::optional<Vec3> WorkerSpot() const;
    /// The auto-miner's unlock pad while it stands, and its pile once the machine does.
    std::optional<Vec3> MinerPad() const;
    std::optional<Vec3> MinerPile() const;
    WorkerController* Workers() const;
    const AutoMiner* Miner() const;
    /// The buy button of a worker not hired yet that can be pressed now.
    bool HireButton(Vec2& screenPos) const;
    /// The buy button of the cheapest row that takes a tap now; false when none.
    bool CheapestBuyButton(Vec2& screenPos) const;
};

}  // namespace siphon
