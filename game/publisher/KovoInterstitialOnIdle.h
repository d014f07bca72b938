#pragma once
// The kit's idle feature: it counts seconds without any touch and, once the
// configured idle time is reached, shows an interstitial at "KovoIdle",
// optionally after a visible countdown. It lives on the kit's persistent
// object for the whole run; the kit's own popups pause it.
#include <string>

#include "engine/core/Behaviour.h"

namespace siphon {

class GameObject;
class IKovoInterOnIdleIndicatorController;

class KovoInterstitialOnIdle : public Behaviour {
  public:
    static constexpr const char* TAG = "KovoInterstitialOnIdle::";
    static KovoInterstitialOnIdle* Instance() { return instance_; }

    /// Starts the feature on the kit's object with the countdown's parent.
    static void InternalInit(GameObject* indicator);

    int IdleInterCountdown() const { return _idleInterCountdown; }
    int InterstitialOnIdleTime() const { return _interstitialOnIdleTime; }
    float IdleTime() const { return _idleTime; }
    bool IsActive() const { return _isActive; }
    IKovoInterOnIdleIndicatorController* Indicator() const { return _indicatorController; }

    /// {"interstitialOnIdleTime": s, "idleInterCountdown": s}; a negative value
    /// keeps the one before, 0 idle seconds switches the feature off.
    void ReadConfig(const std::string& configurationJson);
    void ReadLocalConfig();
    void AddIndicator(GameObject* indicator = nullptr);
    void OnPopupIsShown();
    void OnPopupIsClosed();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void SetActive(bool active);
    void ResetIdleTimeAndHideIndicator();
    void ShowInterstitial();

    static inline KovoInterstitialOnIdle* instance_ = nullptr;
    float _idleTime = 0.0f;
    int _interstitialOnIdleTime = 10;
    int _idleInterCountdown = 0;
    bool _isActive = true;
    bool _interReady = false;
    IKovoInterOnIdleIndicatorController* _indicatorController = nullptr;
    Ref<Behaviour> indicatorComponent_;  ///< keeps the pointer above honest
    int readyListener_ = 0;
};

}  // namespace siphon
