/*
 * Holds the cash and coin balances and passes each change to the canvas when there is one; coins
 * are also stored on every change.
 */
#include "game/levels/Wallet.h"

#include <algorithm>
#include <climits>

#include "game/core/PrefKeys.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

int SaturatingAdd(int a, int b) {
    // Added in the wider type because int overflow is undefined; INT_MAX plus 5 stays at INT_MAX.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace

void Wallet::UpdateCash(int i, GameCanvas* canvas) {
    cash_ = SaturatingAdd(cash_, i);
    if (canvas) canvas->ShowCash(cash_);
}

void Wallet::UpdateCoins(int i, GameCanvas* canvas) {
    coins_ = SaturatingAdd(coins_, i);
    if (canvas) canvas->ShowCoins(coins_);
    prefs::kCoins.Set(coins_);
}

void Wallet::Save() const {
    prefs::kCash.Set(cash_);
    prefs::kCoins.Set(coins_);
}

}  // namespace siphon
