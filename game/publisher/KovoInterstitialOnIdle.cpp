/*
 * Adds up frame time while nobody touches the screen and asks for an interstitial once the
 * configured idle time is reached. InternalInit puts the component on the persistent kit object,
 * then reads the configuration and builds the countdown panel. Update counts only with the active
 * flag set, a non-zero idle time and a ready interstitial. Showing one, or a popup opening, clears
 * the flag; the close callback or the popup closing sets it again.
 */
#include "game/publisher/KovoInterstitialOnIdle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/Json.h"
#include "game/publisher/Kovo.h"
#include "game/publisher/KovoInterOnIdleIndicatorController.h"

namespace siphon {

void KovoInterstitialOnIdle::InternalInit(GameObject* indicator) {
    Log::Info("{}InternalInit", TAG);
    GameObject* kitObject = KovoCore::PersistentObject();
    if (!kitObject) return;
    // A repeated call reuses the component instead of adding a second counter.
    KovoInterstitialOnIdle* idle = kitObject->GetComponent<KovoInterstitialOnIdle>();
    if (!idle) idle = kitObject->AddComponent<KovoInterstitialOnIdle>();
    instance_ = idle;
    idle->ReadLocalConfig();
    idle->AddIndicator(indicator);
}

void KovoInterstitialOnIdle::Awake() {
    // The kit tells when an interstitial becomes ready or stops being ready.
    readyListener_ =
        KovoInterstitials::AddReadyListener([this](bool ready) { _interReady = ready; });
    // Read after subscribing, since an interstitial may have become ready before the listener was
    // added.
    _interReady = KovoInterstitials::IsReady();
}

void KovoInterstitialOnIdle::OnDestroy() {
    // The listener holds a bare this, so it must not stay registered once the object is gone.
    KovoInterstitials::RemoveReadyListener(readyListener_);
    if (instance_ == this) instance_ = nullptr;
}

void KovoInterstitialOnIdle::SetActive(bool active) {
    _isActive = active;
    if (!active) _idleTime = 0.0f;
}

void KovoInterstitialOnIdle::ReadLocalConfig() {
    Log::Info("{}ReadLocalConfig", TAG);
    const std::string config = KovoCore::GetConfig("additionalConfig");
    if (config.empty())
        Log::Info("{}ReadLocalConfig:additional config doesn't exist", TAG);
    else
        ReadConfig(config);
    Log::Info("{}ReadLocalConfig:interstitialOnIdleTime={} idleInterCountdown={}", TAG,
              _interstitialOnIdleTime, _idleInterCountdown);
}

void KovoInterstitialOnIdle::ReadConfig(const std::string& configurationJson) {
    Log::Info("{}ReadConfig:: {}", TAG, configurationJson);
    Json root;
    std::string error;
    if (JsonParse(configurationJson, root, error) && root.is_object()) {
        // Missing or unreadable keys read as the defaults.
        int idleTime = 10, countdown = 0;
        // A config with only "interstitialOnIdleTime": 30 gives 30 idle seconds and a countdown of
        // 0, even if an earlier config had set one; a countdown of -1 would keep the earlier
        // value.
        JsonGet(root, "interstitialOnIdleTime", idleTime);
        JsonGet(root, "idleInterCountdown", countdown);
        if (idleTime >= 0) _interstitialOnIdleTime = idleTime;
        if (countdown >= 0) _idleInterCountdown = countdown;
    } else {
        Log::Warn("{}ReadConfig: params don't exist in config={}", TAG, configurationJson);
    }
    // Runs after a failed parse too, then judging by the idle time already held.
    _isActive = _interstitialOnIdleTime != 0;
    if (!_isActive) _idleTime = 0.0f;
}

void KovoInterstitialOnIdle::AddIndicator(GameObject* indicator) {
    Log::Info("{}AddIndicator", TAG);
    if (!indicator) {
        Log::Warn("{}AddIndicator:: indicator is null", TAG);
        return;
    }
    KovoCore* kit = KovoCore::Instance();
    const Template* resource = kit ? &kit->idleIndicatorPanel : nullptr;
    if (!resource || !*resource) {
        Log::Error("{}AddIndicator:: indicator resource is null", TAG);
        return;
    }
    GameObject* panel = resource->Instantiate(&indicator->transform());
    if (!panel) {
        Log::Error("{}AddIndicator:: indicator prefab is null", TAG);
        return;
    }
    panel->transform().SetLocalPosition(Vec3(0.0f));
    panel->transform().SetLocalRotation(Identity());
    if (Transform* parent = indicator->transform().parent()) {
        // The countdown must outlive the scene that is open now; a parent
        // inside a persistent tree survives with it.
        DontDestroyOnLoad(parent->root()->gameObject());
    }
    auto* controller = panel->GetComponent<KovoInterOnIdleIndicatorController>();
    _indicatorController = controller;
    // The same component as the interface pointer, held as a Ref so that Update can tell when the
    // panel is destroyed.
    indicatorComponent_ = controller;
}

void KovoInterstitialOnIdle::Update() {
    if (_indicatorController && !indicatorComponent_) _indicatorController = nullptr;
    // While this returns, the idle time stands still instead of resetting. Zero is checked apart
    // from the flag because OnPopupIsClosed sets the flag even when the feature is configured off.
    if (!_isActive || _interstitialOnIdleTime == 0 || !_interReady) return;
    if (Input::touchCount() > 0) {
        ResetIdleTimeAndHideIndicator();
        return;
    }
    _idleTime += Time::deltaTime;
    if (_indicatorController && _idleInterCountdown != 0) {
        // With 10 idle seconds and a countdown of 5, the panel appears at 5 s idle (left = 5) and
        // the interstitial is due at 10 s.
        const float left = static_cast<float>(_interstitialOnIdleTime) - _idleTime;
        if (_indicatorController->UpdateIndicatorAndCheck(
                left, static_cast<float>(_idleInterCountdown))) {
            Log::Info("{}Update: show after indicator", TAG);
            ShowInterstitial();
        }
        return;
    }
    if (_idleTime >= static_cast<float>(_interstitialOnIdleTime)) {
        Log::Info("{}Update: show without indicator", TAG);
        ShowInterstitial();
    }
}

void KovoInterstitialOnIdle::ResetIdleTimeAndHideIndicator() {
    // Every frame a finger is down: kept out of the info log.
    Log::Debug("{}ResetIdleTimeAndHideIndicator:", TAG);
    _idleTime = 0.0f;
    if (_indicatorController) _indicatorController->HideIndicator();
}

void KovoInterstitialOnIdle::ShowInterstitial() {
    Log::Info("{}ShowInterstitial: idleTime={}", TAG, _idleTime);
    _idleTime = 0.0f;
    // Must come before Show: were the callback to run inside that call, clearing the flag
    // afterwards would leave the feature off.
    SetActive(false);
    // The interstitial may close after this component is gone; the Ref then yields null and the
    // callback only logs.
    Ref<KovoInterstitialOnIdle> self(this);
    KovoInterstitials::Show("KovoIdle", [self] {
        Log::Info("{}Update: Tried to show in idle state", TAG);
        if (KovoInterstitialOnIdle* idle = self.Get()) idle->_isActive = true;
    });
}

void KovoInterstitialOnIdle::OnPopupIsShown() {
    Log::Info("{}OnPopupIsShown:: ", TAG);
    SetActive(false);
    // Update returns early while inactive, so a countdown already on screen has to be hidden here.
    ResetIdleTimeAndHideIndicator();
}

void KovoInterstitialOnIdle::OnPopupIsClosed() {
    Log::Info("{}OnPopupIsClosed:: ", TAG);
    _isActive = true;
}

}  // namespace siphon
