#pragma once
// The bot's errand at the machines' stations: once the planet's first star
// is in and the upgrade station has nothing it can afford, it walks to the
// worker station or the auto-miner's post whose popup offers a level it can
// pay (a worker's bigger stack, the miner's storage or pace), taps the
// cheapest and digs on.
#include <vector>

#include "engine/core/Ref.h"
#include "game/bot/BotErrand.h"

namespace siphon {

class AMUpgrader;
class Button;
class ChunkManager;
class GameObject;
class Text;
class WorkerController;

class BotMachineErrand : public BotErrand {
  public:
    const char* Name() const override { return "machines"; }
    bool Act(const BotView& view, float now, BotHands& hands) override;

  private:
    /// A station's popup and its rows' buy buttons and price labels.
    struct Station {
        const GameObject* body = nullptr;
        const GameObject* popup = nullptr;
        std::vector<std::pair<const Button*, const Text*>> rows;
    };
    std::vector<Station> Stations() const;
    /// The cheapest row of `s` that takes a tap now; null when none.
    static const Button* Cheapest(const Station& s);

    Ref<ChunkManager> level_;
    Ref<WorkerController> workers_;
    Ref<AMUpgrader> miner_;
    int target_ = -1;     ///< index into Stations() being walked to; -1: none
    float since_ = 0.0f;  ///< when the walk began
    float restUntil_ = 0.0f;
    float nextTapAt_ = 0.0f;
};

}  // namespace siphon
