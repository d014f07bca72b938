#pragma once
// The bot's errand at the pet station: while the first slot is empty and a
// pet of the list can be used, it walks into the station, taps the list's
// Use button of the last pet it owns and walks on; the pet then trails it.
#include "engine/core/Ref.h"
#include "game/bot/BotErrand.h"

namespace siphon {

class ChunkManager;
class PetController;

class BotPetErrand : public BotErrand {
  public:
    const char* Name() const override { return "pets"; }
    bool Act(const BotView& view, float now, BotHands& hands) override;

  private:
    Ref<ChunkManager> level_;  ///< the planet the station below belongs to
    Ref<PetController> station_;
    float since_ = -1.0f;   ///< when the walk began; -1: not under way
    float retryAt_ = 0.0f;  ///< after a walk that took too long
    float nextTapAt_ = 0.0f;
};

}  // namespace siphon
