#pragma once
// The auto-miner's guide: with 100 cash a line leads the player to the
// machine's unlock pad, until the machine is bought ("Tut3").
#include "game/meta/CashTutorial.h"

namespace siphon {

class Tut3 : public CashTutorial {
  public:
    static constexpr int kCash = 100;

  protected:
    int Threshold() const override { return kCash; }
    bool Done() const override { return prefs::kMinerUnlocked.Get() == 1; }
    const prefs::IntKey& Flag() const override { return prefs::kTut3; }
};

}  // namespace siphon
