#pragma once
// The coins that fly off whenever coins are granted (quest claims, the
// free-coin video, the level-complete panel): twenty coins from the
// template leap out of this object's point, each on its own path.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/ui/CanvasParts.h"

namespace siphon {

class CounterRoll;
class RectTransform;

class CoinBurst : public Behaviour, public ICoinBurst {
  public:
    static constexpr int kCoins = 20;

    Template coin;              ///< a coin with its UICoin
    Ref<RectTransform> target;  ///< the coin counter the coins fly into; none: they fall away
    Ref<CounterRoll> counter;   ///< swells as each coin lands

    void Spawn();
    void Play() override { Spawn(); }
};

}  // namespace siphon
