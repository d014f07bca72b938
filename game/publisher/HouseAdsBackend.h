#pragma once
// The house advertisements: always ready when nothing else shows, so every
// reward can be reached on a desktop.
#include "engine/core/Ref.h"
#include "game/publisher/AdBackend.h"
#include "game/publisher/HouseAdPanel.h"
#include "game/publisher/PublisherSettings.h"

namespace siphon {

class HouseAdsBackend : public AdBackend {
  public:
    std::string_view Mode() const override { return "house"; }
    void Setup(GameObject& kitObject, const PublisherSettings& settings) override;
    int ShowBanner() override;
    bool InterstitialReady() override;
    bool ShowInterstitial(const std::string& location, std::function<void()> onClosed) override;
    bool RewardedReady() override { return panel_ && !panel_->busy(); }
    bool ShowRewarded(const std::string& location, std::function<void(bool)> onResult) override;

  private:
    Ref<GameObject> kit_;
    Ref<HouseAdPanel> panel_;
    PublisherSettings settings_;
    int bannerHeight_ = -1;            ///< px, once the banner is built
    float nextInterstitialAt_ = 0.0f;  ///< unscaled s from which an interstitial is ready again
};

}  // namespace siphon
