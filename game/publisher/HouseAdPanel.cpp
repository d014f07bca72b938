/*
 * Takes a placeholder advertisement through one cycle: a Show call stores its callback, Open sets
 * the kind, time and widgets, Update counts down, and Finish hides the panel and runs the
 * callback. The kind is the shared state, with None meaning idle. The Show calls do not test it,
 * so a caller must check busy() first; a second call would take over the kind and time of the
 * first. The two builders at the end create this panel and the banner.
 */
#include "game/publisher/HouseAdPanel.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuild.h"

namespace siphon {
namespace {

// In front of every game canvas and of the loading cover.
constexpr int kAdSortOrder = 1000;

}  // namespace

void HouseAdPanel::ShowInterstitial(const std::string& location, float seconds,
                                    std::function<void()> onClosed) {
    onClosed_ = std::move(onClosed);
    Open(Kind::Interstitial, location, seconds);
}

void HouseAdPanel::ShowRewarded(const std::string& location, float seconds,
                                std::function<void(bool)> onResult) {
    onResult_ = std::move(onResult);
    Open(Kind::Rewarded, location, seconds);
}

void HouseAdPanel::Open(Kind kind, const std::string& location, float seconds) {
    kind_ = kind;
    remaining_ = seconds;
    if (title) title->text = kind == Kind::Rewarded ? "Reward video" : "Advertisement";
    // The location is the game's own name for the moment; the player never sees it.
    if (body) body->text = "Siphon house ad\n\nYour ad could dig here.";
    if (closeButton) closeButton->SetActive(kind == Kind::Rewarded);
    if (panel) panel->SetActive(true);
    ShowCountdown();
    Log::Info("House ad: {} at \"{}\" for {} s", kind == Kind::Rewarded ? "video" : "interstitial",
              location, seconds);
}

void HouseAdPanel::ShowCountdown() {
    if (!countdown) return;
    // Rounds up, so 4.2 s left reads 5 and 0 appears only when the time is over. The clamp keeps a
    // long last frame from showing a negative number.
    int left = static_cast<int>(std::ceil(std::max(remaining_, 0.0f)));
    countdown->text = kind_ == Kind::Rewarded ? "Reward in " + std::to_string(left) + " s"
                                              : "Closes in " + std::to_string(left) + " s";
}

void HouseAdPanel::Close() {
    // Does nothing for an interstitial or between advertisements, so only a video can end before
    // its time.
    if (kind_ == Kind::Rewarded) Finish(false);
}

void HouseAdPanel::Update() {
    if (kind_ == Kind::None) return;
    remaining_ -= Time::unscaledDeltaTime;
    ShowCountdown();
    if (remaining_ <= 0.0f) Finish(true);
}

void HouseAdPanel::Finish(bool watched) {
    // Resetting the kind first makes busy() false before a callback runs. Reset afterwards, it
    // would wipe the kind of an advertisement that the callback had just opened.
    Kind kind = std::exchange(kind_, Kind::None);
    if (panel) panel->SetActive(false);
    // The callbacks may start the next advertisement, so they run last.
    if (kind == Kind::Interstitial) {
        // The function is moved out of the member before the call, so it runs once and a new one
        // stored during the call is kept.
        if (auto done = std::exchange(onClosed_, nullptr)) done();
    } else if (kind == Kind::Rewarded) {
        if (auto done = std::exchange(onResult_, nullptr)) done(watched);
    }
}

HouseAdPanel* BuildHouseAdPanel(Transform* parent) {
    Canvas* canvas = MakeCanvas("HouseAdCanvas", kAdSortOrder, parent);
    Transform* root = &canvas->gameObject()->transform();
    // The component sits on the canvas object and not on the panel below it, so hiding the panel
    // does not deactivate the object that carries Update.
    auto* panelAd = canvas->gameObject()->AddComponent<HouseAdPanel>();

    Image* shade = MakeImage("Panel", root, RectSpec::Fill(), Rgb(0x101820, 0.96f));
    Transform* p = &shade->gameObject()->transform();
    panelAd->panel = shade->gameObject();
    panelAd->title = MakeText("Title", p, RectSpec::At({0.5f, 0.8f}, {0, 0}, {900, 120}),
                              "Advertisement", 72.0f, Rgb(0xffd34d));
    panelAd->body = MakeText("Body", p, RectSpec::At({0.5f, 0.55f}, {0, 0}, {900, 500}), "", 52.0f);
    panelAd->countdown =
        MakeText("Countdown", p, RectSpec::At({0.5f, 0.3f}, {0, 0}, {800, 100}), "", 56.0f);
    Button* close =
        MakeButton("Close", p, RectSpec::At({1.0f, 1.0f}, {-40, -40}, {140, 140}), Rgb(0x3a4450));
    MakeIcon("Icon", &close->gameObject()->transform(), RectSpec::Fill(28.0f), "close");
    Ref<HouseAdPanel> owner(panelAd);
    // The listener holds a Ref and tests it, so a click does nothing once the panel is gone.
    close->onClick.AddListener([owner] {
        if (owner) owner->Close();
    });
    panelAd->closeButton = close->gameObject();
    shade->gameObject()->SetActive(false);
    return panelAd;
}

int BuildHouseBanner(Transform* parent, float heightUnits) {
    // One step below the panel's order, so a full-screen advertisement covers the banner.
    Canvas* canvas = MakeCanvas("HouseBannerCanvas", kAdSortOrder - 1, parent);
    Transform* root = &canvas->gameObject()->transform();
    RectSpec strip{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, heightUnits}};
    Image* bar = MakeImage("Banner", root, strip, Rgb(0x1c2630, 0.92f));
    MakeText("Label", &bar->gameObject()->transform(), RectSpec::Fill(10.0f),
             "Siphon - house banner", heightUnits * 0.4f, Rgb(0xb8c4d0));
    // Converts canvas units to whole pixels: 100 units at a scale factor of 1.5 give 150.
    return static_cast<int>(std::lround(heightUnits * canvas->scaleFactor()));
}

}  // namespace siphon
