/*
 * Stands in for an ad service by storing the caller's callback instead of displaying anything. The
 * stored callback is what marks an advertisement as open, and it blocks another of its kind until
 * the matching Finish method runs it.
 */
#include "game/publisher/ScriptedAdsBackend.h"

#include <utility>

namespace siphon {

bool ScriptedAdsBackend::ShowInterstitial(const std::string& location,
                                          std::function<void()> onClosed) {
    if (!InterstitialReady()) return false;
    interstitialsShown.push_back(location);
    onClosed_ = std::move(onClosed);
    return true;
}

bool ScriptedAdsBackend::ShowRewarded(const std::string& location,
                                      std::function<void(bool)> onResult) {
    if (!RewardedReady()) return false;
    rewardedShown.push_back(location);
    onResult_ = std::move(onResult);
    return true;
}

bool ScriptedAdsBackend::FinishInterstitial() {
    if (!onClosed_) return false;
    // Emptied before the call, so the callback may itself show the next interstitial; otherwise
    // InterstitialReady would still see one open.
    auto done = std::exchange(onClosed_, nullptr);
    done();
    return true;
}

bool ScriptedAdsBackend::FinishRewarded(bool watched) {
    if (!onResult_) return false;
    auto done = std::exchange(onResult_, nullptr);
    done(watched);
    return true;
}

}  // namespace siphon
