#pragma once
// What stands behind the publisher kit's advertisement calls. The kit ships
// three: none (nothing is ever ready), house (a local placeholder the player
// can watch or close) and scripted (tests decide readiness and outcomes).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace siphon {

class GameObject;
struct PublisherSettings;

class AdBackend {
  public:
    virtual ~AdBackend() = default;
    virtual std::string_view Mode() const = 0;

    /// Once, when the kit is set up; `kitObject` is the kit's persistent object,
    /// under which anything the backend shows is made.
    virtual void Setup(GameObject& /*kitObject*/, const PublisherSettings& /*settings*/) {}
    /// Shows the banner; returns its height in screen pixels (0: no banner).
    virtual int ShowBanner() { return 0; }

    virtual bool InterstitialReady() = 0;
    /// Shows one when ready and returns true; `onClosed` runs once it closes.
    /// Returns false, and never calls `onClosed`, when nothing was shown.
    virtual bool ShowInterstitial(const std::string& location, std::function<void()> onClosed) = 0;

    virtual bool RewardedReady() = 0;
    /// Shows a video when ready and returns true; `onResult` gets true only
    /// when it was watched to the end. False, and no call, when none was shown.
    virtual bool ShowRewarded(const std::string& location, std::function<void(bool)> onResult) = 0;
};

/// "none", "house" or "scripted"; any other text gives none, with a log line.
std::unique_ptr<AdBackend> MakeAdBackend(std::string_view mode);

/// Never has an advertisement ready.
class NoAdsBackend : public AdBackend {
  public:
    std::string_view Mode() const override { return "none"; }
    bool InterstitialReady() override { return false; }
    bool ShowInterstitial(const std::string&, std::function<void()>) override { return false; }
    bool RewardedReady() override { return false; }
    bool ShowRewarded(const std::string&, std::function<void(bool)>) override { return false; }
};

}  // namespace siphon
