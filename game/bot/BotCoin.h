#pragma once
// The bot's coin errands, seen and done as a player would: when the
// level-complete panel opens it asks for the multiplier video, and takes the
// base reward when no video came after a while; standing in the cash pickup,
// it takes the cash-bonus offer now and then. It only finds buttons on the screen and
// taps them with the bot's thumb.
#include <optional>

#include "engine/core/Math.h"

namespace siphon {

class BotThumb;
class GameCanvas;

class BotCoin {
  public:
    static constexpr float kVideoWait = 3.0f;    ///< s of game time the panel waits for a video
    static constexpr float kBonusRetry = 60.0f;  ///< s between taps on the cash-bonus offer
    static constexpr float kTapGap = 0.3f;       ///< s between two taps of the thumb

    /// Taps what the coin rewards call for. True while the coin panel is open:
    /// the bot has nothing else to do then. `waiting`: the bot stands still
    /// (in the cash pickup), when the cash-bonus offer may be taken. `now` is
    /// game time.
    bool Act(const GameCanvas* canvas, BotThumb& thumb, float now, bool waiting);

    int multiplyTaps() const { return multiplyTaps_; }
    int claimTaps() const { return claimTaps_; }
    int bonusTaps() const { return bonusTaps_; }

  private:
    /// The next tap on the coin panel, if it is open.
    std::optional<Vec2> PanelTap(const GameCanvas* canvas, float now);
    /// A tap on the cash-bonus offer, when it shows and was not tried lately.
    std::optional<Vec2> BonusTap(const GameCanvas* canvas, float now);

    float nextTapAt_ = 0.0f;
    bool tapping_ = false;        ///< the thumb's pending tap is ours
    float videoAskedAt_ = -1.0f;  ///< -1: not asked on the panel that is open
    float bonusTriedAt_ = -1.0e9f;
    int multiplyTaps_ = 0;
    int claimTaps_ = 0;
    int bonusTaps_ = 0;
};

}  // namespace siphon
