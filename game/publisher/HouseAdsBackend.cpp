/*
 * Adds timing to a single HouseAdPanel. Setup builds the panel and sets the earliest moment for an
 * interstitial; closing one moves that moment on. Videos share the panel, so the two kinds block
 * each other, but a video neither waits for that moment nor changes it. Before Setup nothing is
 * ready and the banner height is 0.
 */
#include "game/publisher/HouseAdsBackend.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace siphon {

void HouseAdsBackend::Setup(GameObject& kitObject, const PublisherSettings& settings) {
    kit_ = &kitObject;
    settings_ = settings;
    if (!panel_) panel_ = BuildHouseAdPanel(&kitObject.transform());
    // The kit is set up as the run starts: the first minutes stay free of interstitials.
    nextInterstitialAt_ = Time::unscaledTime + settings_.houseInterstitialWarmupSeconds;
}

int HouseAdsBackend::ShowBanner() {
    if (!kit_) return 0;
    // A negative height means not built yet; later calls return the stored height and do not stack
    // a second banner.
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
    // The gap counts from the moment this one closes.
    auto closed = [this, done = std::move(onClosed)] {
        // Set before the caller's function runs, so a ready test inside it already sees the new
        // gap.
        nextInterstitialAt_ = Time::unscaledTime + settings_.houseInterstitialGapSeconds;
        if (done) done();
    };
    panel_->ShowInterstitial(location, settings_.houseInterstitialSeconds, std::move(closed));
    return true;
}

bool HouseAdsBackend::ShowRewarded(const std::string& location,
                                   std::function<void(bool)> onResult) {
    if (!RewardedReady()) return false;
    panel_->ShowRewarded(location, settings_.houseRewardedSeconds, std::move(onResult));
    return true;
}

}  // namespace siphon
