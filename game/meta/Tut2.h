#pragma once
// The worker station's guide: with 300 cash a line leads the player to the
// station, until the first worker is hired ("Tut2").
#include "game/meta/CashTutorial.h"

namespace siphon {

class Tut2 : public CashTutorial {
  public:
    static constexpr int kCash = 300;

  protected:
    int Threshold() const override { return kCash; }
    bool Done() const override;
    const prefs::IntKey& Flag() const override { return prefs::kTut2; }
};

}  // namespace siphon
