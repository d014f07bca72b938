/*
 * Serves banners, interstitials and rewarded videos from panels built under the kit's own object.
 * Setup has to run first: until then the banner height is 0 and interstitials are refused. One
 * panel shows both full-screen kinds, and interstitials also wait for a time gap.
 */
#include "game/core/HouseAdsBackend.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace siphon {

void HouseAdsBackend::Setup(GameObject& kitObject, const PublisherSettings& settings) {
    kit_ = &kitObject;
    settings_ = settings;
    if (!panel_) panel_ = BuildHouseAdPanel(&kitObject.transform());
}

int HouseAdsBackend::ShowBanner() {
    if (!kit_) return 0;
    // A negative height marks a banner not yet built, so later calls reuse the first one.
    if (bannerHeight_ < 0)
        bannerHeight_ = BuildHouseBanner(&kit_->transform(), settings_.houseBannerHeight);
    return bannerHeight_;
}

bool HouseAdsBackend::InterstitialReady() {
    return panel_ && !panel_->busy() && Time::unscaledTime >= nextInterstitialAt_;
}

bool HouseAdsBackend::ShowInterstitial(const std::string& location,
                                       std::function<void()> onClosed) {
    if (!InterstitialReady()) return false;
    // Unscaled time keeps counting while the game is paused. The gap starts after the
    // advertisement's length: with 5 s shown and a 30 s gap, one opened at 100 blocks the next
    // until 135.
    nextInterstitialAt_ = Time::unscaledTime + settings_.houseInterstitialSeconds +
                          settings_.houseInterstitialGapSeconds;
    panel_->ShowInterstitial(location, settings_.houseInterstitialSeconds, std::move(onClosed));
    return true;
}

bool HouseAdsBackend::ShowRewarded(const std::string& location,
                                   std::function<void(bool)> onResult) {
    if (!RewardedReady()) return false;
    panel_->ShowRewarded(location, settings_.houseRewardedSeconds, std::move(onResult));
    return true;
}

}  // namespace siphon
