#pragma once
// What the bot sees of the side levels, and the state of its side-level
// errand. On a planet it takes the gate's offer before it leaves by rocket,
// and it accepts every side-level offer shown (the gate's or the rocket's):
// it taps the video button, waits while the video plays, and when nothing
// came of it (no video to be had) it says no and goes on. In a bonus level it
// digs each bank open, picks up the loose bills and walks to the exit pad.
// The errand itself runs in AutoPlayer::SideLevelErrand (BotSideLevel.cpp).
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace siphon {

class BonusEntry;
class BonusExit;
class ChunkManager;
class GameObject;

class BotSideLevel {
  public:
    static constexpr float kOfferPatience = 2.5f;  ///< s after a tap with nothing shown: no video

    enum class Step { None, Tap, Wait, Decline };
    struct OfferLook {
        Step step = Step::None;
        Vec2 at{0.0f};          ///< where to tap (accept, or the gate's close button)
        Ref<GameObject> offer;  ///< the popup or panel it is about
        bool fromGate = false;  ///< the gate's popup, which the bot closes itself
    };

    /// Called first on every frame: a new level forgets the last one.
    void Look(float now);
    /// A side-level offer on screen and what to do about it now.
    OfferLook Offer(float now);
    /// The accept button was tapped at `now`.
    void Tapped(const OfferLook& look, float now);
    /// The gate was turned down: it is left alone for the rest of this visit.
    void Declined(const OfferLook& look);

    /// The gate of the planet being played, while it stands and was not turned down.
    BonusEntry* Gate();
    /// The exit pad when a bonus level runs.
    BonusExit* BonusLevel();
    /// The nearest bank not broken open yet.
    std::optional<Vec3> NextBank(Vec3 from) const;
    /// The nearest loose bill within `radius`.
    std::optional<Vec3> NearestBill(Vec3 from, float radius) const;
    /// The exit popup's button, while the popup shows.
    std::optional<Vec2> ExitButton() const;
    /// s of game time since this level began.
    float InLevelFor(float now) const { return now - arrivedAt_; }

  private:
    Ref<ChunkManager> level_;
    float arrivedAt_ = 0.0f;
    Ref<BonusEntry> gate_;
    Ref<BonusExit> exit_;
    bool looked_ = false;
    bool gateDeclined_ = false;
    Ref<GameObject> seen_;
    float seenAt_ = 0.0f;
    Ref<GameObject> tried_;
    float triedAt_ = 0.0f;
};

}  // namespace siphon
