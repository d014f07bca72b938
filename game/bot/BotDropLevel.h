#pragma once
// The bot's errand in the drop level: it digs the crates it sees on the
// grate one after the other, then follows the line to the exit pad and
// leaves through its popup. A level that takes too long is left as it is.
#include "engine/core/Ref.h"

namespace siphon {

class BotThumb;
class DropDigObject;
class DropExit;

class BotDropLevel {
  public:
    static constexpr float kGiveUpAfter = 120.0f;  ///< s in the level before it heads out anyway

    /// Plays this frame when the drop level is on screen; false elsewhere.
    bool Play(BotThumb& thumb);

  private:
    Ref<DropExit> exit_;
    float enteredAt_ = -1.0f;
};

}  // namespace siphon
