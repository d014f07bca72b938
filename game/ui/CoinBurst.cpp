/*
 * Makes all the coins in one call, moves each to the burst's point and gives its UICoin the target
 * and counter.
 */
#include "game/ui/CoinBurst.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UICoin.h"

namespace siphon {

void CoinBurst::Spawn() {
    if (!coin) {
        Log::Warn("Coin burst: no coin template; nothing flies");
        return;
    }
    // Null when this object has no RectTransform; the coins then stay where the template put them.
    auto* home = GetComponent<RectTransform>();
    for (int k = 0; k < kCoins; ++k) {
        GameObject* made = coin.Instantiate(&transform());
        // One failed copy ends the burst; the coins already made are fully set up.
        if (!made) return;
        // Every coin starts at the burst's point, wherever the template put it.
        if (auto* rect = made->GetComponent<RectTransform>(); rect && home)
            rect->SetScreenPosition(home->ScreenPosition());
        if (auto* flight = made->GetComponent<UICoin>()) {
            flight->target = target;
            flight->counter = counter;
        }
    }
}

}  // namespace siphon
