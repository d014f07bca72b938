/*
 * Turns the JSON settings text into a PublisherSettings whose preset values act as defaults. A
 * text that fails to parse or is not an object returns false before any setting is touched. Past
 * that point a bad field is logged, the rest are still read and the result is true.
 */
#include "game/publisher/PublisherSettings.h"

#include "engine/core/Log.h"
#include "engine/storage/Json.h"

namespace siphon {
namespace {

// Indexed by the ConsentState value, so the order must match the enum, and the bound of 5 used
// below must match the length.
constexpr const char* kConsentNames[] = {"UA", "NPA", "PA", "NE", "UNKNOWN"};

template <class T>
void ReadField(const Json& root, const char* key, T& out) {
    const Json* member = JsonFind(root, key);
    // A missing key is normal and passes without a warning.
    if (!member) return;
    if (!JsonGet(*member, out))
        Log::Warn("publisher.json: \"{}\" has the wrong type; kept the default", key);
}

void ReadPositive(const Json& house, const char* key, float& out) {
    // Starts from the current value, so a missing key passes the range check and changes nothing:
    // 3 stays 3. Both bounds are excluded: 0 and 600 are refused, 599.5 is taken.
    float value = out;
    ReadField(house, key, value);
    if (value > 0.0f && value < 600.0f)
        out = value;
    else
        Log::Warn("publisher.json: house \"{}\" must lie in 0..600; kept {}", key, out);
}

}  // namespace

const char* ConsentName(ConsentState state) {
    int i = static_cast<int>(state);
    return i >= 0 && i < 5 ? kConsentNames[i] : "UNKNOWN";
}

// Matches the whole text, case included; out keeps its value when nothing matches.
bool ParseConsent(std::string_view text, ConsentState& out) {
    for (int i = 0; i < 5; ++i)
        if (text == kConsentNames[i]) {
            out = static_cast<ConsentState>(i);
            return true;
        }
    return false;
}

bool ParsePublisherSettings(std::string_view text, PublisherSettings& out, std::string& error) {
    Json root;
    if (!JsonParse(text, root, error)) return false;
    if (!root.is_object()) {
        error = "the top level is not an object";
        return false;
    }
    std::string consent;
    ReadField(root, "consent", consent);
    // Empty covers both a missing key and an empty text; neither is warned about.
    if (!consent.empty() && !ParseConsent(consent, out.consent))
        Log::Warn("publisher.json: consent \"{}\" is not UA, NPA, PA, NE or UNKNOWN; using {}",
                  consent, ConsentName(out.consent));
    ReadField(root, "privacyPolicyUrl", out.privacyPolicyUrl);
    ReadField(root, "termsOfUseUrl", out.termsOfUseUrl);
    ReadField(root, "rateUsUrl", out.rateUsUrl);
    if (const Json* extra = JsonFind(root, "additionalConfig")) {
        // Kept as text: the idle feature parses it itself, as it would from the kit.
        if (extra->is_string())
            out.additionalConfig = extra->get<std::string>();
        else if (extra->is_object())
            out.additionalConfig = JsonDump(*extra);
        else
            Log::Warn("publisher.json: \"additionalConfig\" must be an object or a text");
    }
    if (const Json* house = JsonFind(root, "house")) {
        ReadPositive(*house, "interstitialSeconds", out.houseInterstitialSeconds);
        ReadPositive(*house, "interstitialGapSeconds", out.houseInterstitialGapSeconds);
        ReadPositive(*house, "interstitialWarmupSeconds", out.houseInterstitialWarmupSeconds);
        ReadPositive(*house, "rewardedSeconds", out.houseRewardedSeconds);
        ReadPositive(*house, "bannerHeight", out.houseBannerHeight);
    }
    return true;
}

}  // namespace siphon
