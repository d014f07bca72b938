#pragma once
// The kit's test double: tests say what is ready, and a shown advertisement
// stays open until the test closes it, as a real one would for a while.
#include <functional>
#include <string>
#include <vector>

#include "game/publisher/AdBackend.h"

namespace siphon {

class ScriptedAdsBackend : public AdBackend {
  public:
    bool interstitialReady = false;
    bool rewardedReady = false;
    int bannerHeight = 0;  ///< px reported when the banner is shown

    std::vector<std::string> interstitialsShown;  ///< locations, in order
    std::vector<std::string> rewardedShown;

    std::string_view Mode() const override { return "scripted"; }
    int ShowBanner() override { return bannerHeight; }
    bool InterstitialReady() override { return interstitialReady && !onClosed_; }
    bool ShowInterstitial(const std::string& location, std::function<void()> onClosed) override;
    bool RewardedReady() override { return rewardedReady && !onResult_; }
    bool ShowRewarded(const std::string& location, std::function<void(bool)> onResult) override;

    bool interstitialOpen() const { return static_cast<bool>(onClosed_); }
    bool rewardedOpen() const { return static_cast<bool>(onResult_); }
    /// Closes the open interstitial; false when none is open.
    bool FinishInterstitial();
    /// Ends the open video, watched to the end or not; false when none is open.
    bool FinishRewarded(bool watched);

  private:
    std::function<void()> onClosed_;
    std::function<void(bool)> onResult_;
};

}  // namespace siphon
