#pragma once
// What the bot sees of a planet: what the screen shows a player (the cash
// counter, the progress bar and its stars, the stack on the character's back,
// the upgrade marker and popup) and where things stand in the scene (the
// player, the soil still standing, landed gems, the stations). It reads, it
// never changes anything. The stations are found once per planet and kept,
// since searching the scene's components is dear on a big planet.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/bot/BotQuestEyes.h"

namespace siphon {

class ChunkManager;
class Collider;
class DropPoint;
class FloatingJoystick;
class GameObject;
class Rocket;
class Shop;
class UpgradePoint;
class AutoMiner;
class WorkerController;

/// A counter as numFormator writes it ("950", "1.1K", "2M"); nullopt for anything else.
std::optional<long long> ParseCounter(const std::string& text);

/// A station's pad: the volume a player walks into.
struct BotZone {
    Vec3 centre{0.0f};
    const Collider* volume = nullptr;  ///< null: only the centre is known
    /// Whether a body standing at `at` with `radius` touches the pad (seen from above).
    bool Touches(Vec3 at, float radius) const;
};

struct BotView {
    bool inLevel = false;  ///< a planet with its player is running
    Vec3 player{0.0f};
    Vec3 nozzle{0.0f};                   ///< where the vacuum digs, ahead of the feet
    std::optional<Vec2> playerOnScreen;  ///< the character's screen point, while in view
    Quat playerRotation{1.0f, 0.0f, 0.0f, 0.0f};
    FloatingJoystick* joystick = nullptr;
    long long cash = 0;                     ///< as the cash counter shows it
    long long coins = 0;                    ///< as the coin counter shows it
    float progress = 0.0f;                  ///< the progress bar's fill, 0..1
    int stars = 0;                          ///< stars shown on the progress bar
    std::array<float, 3> starThresholds{};  ///< where the bar's stars sit
    int stacked = 0;                        ///< pieces on the character's back
    int capacity = 0;                ///< what the stack holds; 0 while the level has no stack
    bool upgradeAffordable = false;  ///< the upgrade marker is up
    bool upgradePopup = false;       ///< the upgrade station's popup is open
    int planet = 0;                  ///< the build index of the planet being played
    bool launchOpen = false;         ///< the next planet's play button takes a tap
    bool mapOpen = false;            ///< the rocket's map screen is shown
    bool hireOpen = false;           ///< a worker not hired yet may be hired on this planet
    bool hireAffordable = false;     ///< and its price is in the wallet
    bool hirePopup = false;          ///< the worker station's popup is open
    bool unlockOpen = false;         ///< the auto-miner's pad stands
    bool unlockAffordable = false;   ///< and what is left to pay is in the wallet
    int pilePieces = 0;              ///< pieces waiting on the auto-miner's pile
    bool shopAffordable = false;     ///< an item on the shop's first page is within the coins
    bool shopPopup = false;          ///< the shop screen is open
};

class BotEyes {
  public:
    /// What the screen and the scene show now; on a new planet it finds the stations first.
    BotView Look();

    using Skip = std::function<bool(const GameObject*)>;
    /// Up to `count` soil markers nearest `from`, nearest first (awake chunks
    /// first, else the whole planet); markers `skip` holds are passed over.
    std::vector<GameObject*> NearestSoil(Vec3 from, int count, const Skip& skip) const;
    /// The nearest landed, unstacked gem within `radius` that `skip` does not hold, or nullptr.
    GameObject* NearestGem(Vec3 from, float radius, const Skip& skip) const;

    /// Where to stand in the upgrade station, and the pads of the selling
    /// station and of the cash pickup, when the planet has them.
    std::optional<Vec3> UpgradeSpot() const;
    std::optional<BotZone> SellZone() const;
    std::optional<BotZone> CashZone() const;
    /// Cash bills lying on the conveyor, waiting for the player to walk in.
    int BillsWaiting() const;
    UpgradePoint* Upgrades() const;
    Rocket* Pad() const;
    std::optional<Vec3> PadSpot() const;
    /// What to tap on the map screen: the play button, or once an offer shows,
    /// its button that flies on without the side level. False when neither
    /// shows (a play button scrolled out of the list's view does not).
    bool LaunchButton(Vec2& screenPos) const;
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
    /// The next tap towards a waiting quest reward (see BotQuestEyes.h).
    std::optional<QuestTap> NextQuestTap() const;
    /// A pad's free offer on screen (a popup open because the player stands on its pad).
    bool FreeOfferButton(Vec2& screenPos) const;
    /// The bomb button, while there are bombs to drop.
    bool BombButton(Vec2& screenPos) const;
    /// Where to stand in the shop, when the planet has one.
    std::optional<Vec3> ShopSpot() const;
    /// A buy button of the shop's shown page that takes a tap now; false when none.
    bool ShopBuyButton(Vec2& screenPos) const;

  private:
    void FindStations(ChunkManager* level);

    Ref<ChunkManager> level_;  ///< the planet the stations below belong to
    Ref<DropPoint> sellStation_;
    Ref<Shop> shop_;
};

}  // namespace siphon
