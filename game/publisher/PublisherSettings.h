#pragma once
// The publisher kit's settings, authored in content/assets/publisher.json:
// the consent state the kit reports, the web pages the settings panel opens,
// the kit's additional configuration text and the house advertisement timing.
#include <string>
#include <string_view>

namespace siphon {

/// The kit's consent states, in the kit's order (0..4).
enum class ConsentState { UA = 0, NPA = 1, PA = 2, NE = 3, UNKNOWN = 4 };

const char* ConsentName(ConsentState state);
/// "UA", "NPA", "PA", "NE" or "UNKNOWN"; false for any other text.
bool ParseConsent(std::string_view text, ConsentState& out);

struct PublisherSettings {
    ConsentState consent = ConsentState::UNKNOWN;
    std::string privacyPolicyUrl;
    std::string termsOfUseUrl;
    std::string rateUsUrl;
    /// JSON text of the kit's "additionalConfig" service; empty when absent.
    std::string additionalConfig;
    float houseInterstitialSeconds = 3.0f;  ///< s an interstitial stays up (unscaled time)
    /// s after one interstitial closes before the next is ready (unscaled time), the
    /// frequency cap an ad network applies; without it every gem would bring one.
    float houseInterstitialGapSeconds = 120.0f;
    /// s from the start of a run before the first interstitial is ready (unscaled
    /// time): a new player learns to dig and sell undisturbed.
    float houseInterstitialWarmupSeconds = 180.0f;
    float houseRewardedSeconds = 5.0f;  ///< s of the placeholder video (unscaled time)
    float houseBannerHeight = 120.0f;   ///< canvas units of the placeholder banner
};

/// Reads the settings. Missing or badly typed fields keep their defaults and
/// are logged; false (with `error`) only when the text is not a JSON object.
bool ParsePublisherSettings(std::string_view text, PublisherSettings& out, std::string& error);

}  // namespace siphon
