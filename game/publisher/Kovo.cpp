/*
 * Connects the game's static calls to the one KovoCore and its advertisement backend. Awake claims
 * the instance, creates the backend and picks the analytics file; Setup then gives the backend its
 * settings and opens the advertisement calls, which until then act as if there were no kit.
 * Analytics, banner listeners, consent and page calls need only the instance, so they work before
 * Setup. When no advertisement can be shown, the Show calls for interstitials and videos run the
 * callback at once.
 */
#include "game/publisher/Kovo.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Haptics.h"
#include "engine/storage/DataFolder.h"

namespace siphon {
namespace {

// Null until Setup has run, not just until Awake: the backend exists earlier but has not yet
// received its settings or the object to build under.
AdBackend* Backend() {
    KovoCore* kit = KovoCore::Instance();
    return kit && kit->isSetUp() ? kit->backend() : nullptr;
}

void OpenPage(const std::string& url, const char* what) {
    if (url.empty()) {
        Log::Warn("No {} address is configured", what);
        return;
    }
    Browser::OpenURL(url);
}

}  // namespace

void KovoCore::Awake() {
    // A second kit removes its own object and returns before it makes a backend, so the first
    // stays in charge with its state intact.
    if (instance_ && instance_ != this) {
        Destroy(gameObject());
        return;
    }
    instance_ = this;
    if (!gameObject()->transform().parent()) DontDestroyOnLoad(gameObject());
    // The mode is read only here, so it must be set before Awake; a later change has no effect.
    backend_ = MakeAdBackend(mode);
    // A read-only data folder was reported once at the start; no file then.
    if (writeAnalyticsFile && !DataFolder::ReadOnly())
        if (auto file = DataFolder::File("analytics.jsonl")) analytics_.SetFile(*file);
}

void KovoCore::OnDestroy() {
    // A duplicate destroyed by Awake also passes through here and must not clear the pointer to
    // the first kit.
    if (instance_ == this) instance_ = nullptr;
}

void KovoCore::SetInterOnIdleIndicator(GameObject* indicator) {
    if (KovoCore* kit = Instance()) kit->idleIndicator_ = indicator;
}

void KovoCore::Setup() {
    KovoCore* kit = Instance();
    if (!kit) {
        Log::Warn("Publisher kit is missing; no advertisements or analytics this run");
        return;
    }
    // Later calls do nothing. Setting up the house backend again would restart its interstitial
    // warm-up.
    if (kit->setUp_) return;
    kit->setUp_ = true;
    kit->backend_->Setup(*kit->gameObject(), kit->settings);
    Log::Info("Publisher kit ready: advertisements \"{}\", consent {}", kit->backend_->Mode(),
              ConsentName(kit->settings.consent));
}

std::string KovoCore::GetConfig(std::string_view service) {
    KovoCore* kit = Instance();
    if (!kit || service != "additionalConfig") return {};
    return kit->settings.additionalConfig;
}

void KovoBanners::Show() {
    AdBackend* backend = Backend();
    if (!backend) return;
    int height = backend->ShowBanner();
    // A backend was found, so the instance exists and needs no second test. Listeners are also
    // told a height of 0, which means no banner.
    KovoCore::Instance()->bannerStatusChanged.Invoke(height);
}

int KovoBanners::AddStatusListener(std::function<void(int)> listener) {
    KovoCore* kit = KovoCore::Instance();
    return kit ? kit->bannerStatusChanged.AddListener(std::move(listener)) : 0;
}

void KovoBanners::RemoveStatusListener(int id) {
    if (KovoCore* kit = KovoCore::Instance()) kit->bannerStatusChanged.RemoveListener(id);
}

bool KovoInterstitials::IsReady() {
    AdBackend* backend = Backend();
    return backend && backend->InterstitialReady();
}

bool KovoInterstitials::Show(const std::string& location, std::function<void()> continueAction) {
    AdBackend* backend = Backend();
    // The callback is passed as a copy, so the original is still here to run below if the backend
    // refuses.
    if (backend && backend->InterstitialReady() &&
        backend->ShowInterstitial(location, continueAction))
        return true;
    if (continueAction) continueAction();
    return false;
}

bool KovoRewardedAds::IsReady() {
    AdBackend* backend = Backend();
    return backend && backend->RewardedReady();
}

void KovoRewardedAds::Show(const std::string& location, std::function<void(bool)> resultAction) {
    AdBackend* backend = Backend();
    if (backend && backend->RewardedReady() && backend->ShowRewarded(location, resultAction))
        return;
    // A backend that returns false never calls back itself, so this is the only answer the caller
    // gets.
    if (resultAction) resultAction(false);
}

void KovoAnalytics::LogEvent(int /*targets*/, const std::string& name, const ParamMap& params,
                             bool /*flag1*/, bool /*flag2*/) {
    // Every event of the game goes to the one target this kit has.
    if (KovoCore* kit = KovoCore::Instance()) kit->analytics().Record(name, params);
}

void KovoGameProgression::FirebaseEvents::MissionStarted(int missionID,
                                                         const ParamMap& additionalParams) {
    // The id is set first and so leads the order. An additional parameter also named "missionID"
    // would replace its value but keep its place.
    ParamMap params{{"missionID", missionID}};
    for (const ParamMap::Entry& e : additionalParams.entries()) params.Set(e.key, e.value);
    KovoAnalytics::LogEvent(KovoAnalytics::kFirebase, "MissionStarted", params, false, false);
}

void KovoGameProgression::FirebaseEvents::MissionComplete(const ParamMap& additionalParams) {
    KovoAnalytics::LogEvent(KovoAnalytics::kFirebase, "MissionComplete", additionalParams, false,
                            false);
}

ConsentState KovoPrivacySettings::CustomConsentGetConsent() {
    KovoCore* kit = KovoCore::Instance();
    return kit ? kit->settings.consent : ConsentState::UNKNOWN;
}

void KovoPrivacySettings::ShowPrivacySettings(std::function<void()> action) {
    // This kit has no consent dialog of its own: it shows the privacy policy,
    // where the player learns how to change the choice.
    KovoCore* kit = KovoCore::Instance();
    Log::Info("Privacy settings requested (consent {})",
              ConsentName(kit ? kit->settings.consent : ConsentState::UNKNOWN));
    if (kit) OpenPage(kit->settings.privacyPolicyUrl, "privacy policy");
    // Runs at once, without waiting for the player to leave the page, and also when there is no
    // kit or no address.
    if (action) action();
}

void KovoRateUs::Popup() {
    // Asking after every level would nag; the rate button in the settings is
    // the way in, so the popup never asks by itself.
    Log::Debug("Rate-us popup: not asking this time");
}

void KovoRateUs::Button() {
    if (KovoCore* kit = KovoCore::Instance()) OpenPage(kit->settings.rateUsUrl, "rate-us");
}

void KovoHaptics::LightImpact() {
    Haptics::LightImpact();
}

}  // namespace siphon
