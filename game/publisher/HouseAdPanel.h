#pragma once
// The house advertisement: a full-screen placeholder on the kit's own canvas.
// An interstitial closes by itself after a few seconds; a video counts down
// and may be closed early, which counts as not watched. It runs on unscaled
// time because the game is paused (time scale 0) while it shows.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class Button;
class GameObject;
class Text;

class HouseAdPanel : public Behaviour {
  public:
    Ref<GameObject> panel;  ///< the whole placeholder, hidden between ads
    Ref<Text> title;
    Ref<Text> body;
    Ref<Text> countdown;
    Ref<GameObject> closeButton;  ///< shown for videos only

    bool busy() const { return kind_ != Kind::None; }
    void ShowInterstitial(const std::string& location, float seconds,
                          std::function<void()> onClosed);
    void ShowRewarded(const std::string& location, float seconds,
                      std::function<void(bool)> onResult);
    /// The close control of a video: ends it as not watched.
    void Close();

    void Update() override;

  private:
    enum class Kind { None, Interstitial, Rewarded };
    void Open(Kind kind, const std::string& location, float seconds);
    void Finish(bool watched);
    void ShowCountdown();

    Kind kind_ = Kind::None;
    float remaining_ = 0.0f;
    std::function<void()> onClosed_;
    std::function<void(bool)> onResult_;
};

/// Builds the panel (hidden) on a canvas of its own under `parent`.
HouseAdPanel* BuildHouseAdPanel(Transform* parent);
/// Builds the placeholder banner along the bottom edge under `parent` and
/// returns its height in screen pixels.
int BuildHouseBanner(Transform* parent, float heightUnits);

}  // namespace siphon
