#pragma once
// The publisher's service kit as the game sees it: advertisements, analytics,
// consent, rating and haptics. The kit lives on its own persistent object
// (KovoCore, made in the start scene); the static fronts below are what the
// application core calls. Without a kit every front answers safely: nothing
// is ready, continue actions run at once, events go nowhere.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Signal.h"
#include "game/publisher/AdBackend.h"
#include "game/publisher/AnalyticsLog.h"
#include "game/publisher/PublisherSettings.h"

namespace siphon {

class GameObject;

class KovoCore : public Behaviour {
  public:
    static KovoCore* Instance() { return instance_; }

    std::string mode = "none";        ///< "none", "house" or "scripted"
    PublisherSettings settings;       ///< from content/assets/publisher.json
    bool writeAnalyticsFile = true;   ///< append events to "analytics.jsonl" in the data folder
    Signal<int> bannerStatusChanged;  ///< banner height in pixels

    AdBackend* backend() const { return backend_.get(); }
    AnalyticsLog& analytics() { return analytics_; }
    /// The object the idle interstitial puts its countdown under.
    GameObject* idleIndicator() const { return idleIndicator_.Get(); }
    bool isSetUp() const { return setUp_; }

    void Awake() override;
    void OnDestroy() override;

    // The kit's calls.
    static void SetInterOnIdleIndicator(GameObject* indicator);
    static void Setup();
    /// The configuration text of a service ("additionalConfig"); empty when absent.
    static std::string GetConfig(std::string_view service);

  private:
    static inline KovoCore* instance_ = nullptr;
    std::unique_ptr<AdBackend> backend_;
    AnalyticsLog analytics_;
    Ref<GameObject> idleIndicator_;
    bool setUp_ = false;
};

struct KovoBanners {
    static void Show();
    /// Subscribes to the banner's status-change event; returns an id for Remove.
    static int AddStatusListener(std::function<void(int)> listener);
    static void RemoveStatusListener(int id);
};

struct KovoInterstitials {
    static bool IsReady();
    /// True when one is shown; `continueAction` runs after it closes, or at
    /// once when none is shown.
    static bool Show(const std::string& location, std::function<void()> continueAction);
};

struct KovoRewardedAds {
    static bool IsReady();
    /// `resultAction` gets true only when the video was watched to the end;
    /// false at once when none could be shown.
    static void Show(const std::string& location, std::function<void(bool)> resultAction);
};

struct KovoAnalytics {
    static constexpr int kFirebase = 4;  ///< the analytics target of every event
    static void LogEvent(int targets, const std::string& name, const ParamMap& params, bool flag1,
                         bool flag2);
};

struct KovoGameProgression {
    struct FirebaseEvents {
        /// Event "MissionStarted": "missionID", then the additional parameters.
        static void MissionStarted(int missionID, const ParamMap& additionalParams);
        /// Event "MissionComplete" with the parameters as given.
        static void MissionComplete(const ParamMap& additionalParams);
    };
};

struct KovoPrivacySettings {
    static ConsentState CustomConsentGetConsent();
    static void ShowPrivacySettings(std::function<void()> action = {});
};

struct KovoRateUs {
    /// After a level: the kit decides whether to ask for a rating.
    static void Popup();
    /// The settings' rate button.
    static void Button();
};

struct KovoHaptics {
    static void LightImpact();
};

}  // namespace siphon
