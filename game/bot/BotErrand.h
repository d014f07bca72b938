#pragma once
// An errand the bot runs beside its own: a feature's way of being played
// (a side level, the museum, a daily reward). The bot asks each errand of its
// list every frame, on a planet and off it, before its own errands; one that
// acts takes the frame. An errand sees what the screen shows (BotEyes, the
// scene's canvases and positions) and acts only through the thumb.
#include <functional>
#include <random>

#include "game/bot/BotEyes.h"
#include "game/bot/BotThumb.h"

namespace siphon {

class FloatingJoystick;

/// What an errand may use: the bot's eyes and thumb, and its seeded choices.
struct BotHands {
    BotEyes& eyes;
    BotThumb& thumb;
    std::mt19937& rng;
    /// Off a planet, the joystick the thumb steers (a side level's own); on a
    /// planet the thumb steers the planet's.
    FloatingJoystick*& joystick;
    /// Walks towards a world point with the bot's own steering (around the
    /// auto-miner's pad, out of corners); true once within `reach` metres.
    std::function<bool(const BotView&, Vec3 target, float reach)> walkTo;
    /// Tells the bot a purchase was tapped, for its counts and pacing report.
    std::function<void()> bought;
};

class BotErrand {
  public:
    virtual ~BotErrand() = default;
    /// A short name for the bot's progress line ("museum", "daily").
    virtual const char* Name() const = 0;
    /// Called every frame with what the bot sees (`view.inLevel` is false off
    /// a planet) and the game time. True: it acts this frame, the bot's own
    /// errands wait; it keeps the thumb until it returns false again.
    virtual bool Act(const BotView& view, float now, BotHands& hands) = 0;
};

}  // namespace siphon
