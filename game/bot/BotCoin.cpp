/*
 * Finds at most one point per call for the bot's thumb, from the coin panel or the cash-bonus
 * offer. Act lets a pending tap finish, keeps the gap between taps, then asks PanelTap, and
 * BonusTap only when the panel is closed and the bot is waiting. Both pass on only points that
 * Tappable found uncovered. They set their timer and counter as they return a point, so a point
 * once returned has to be tapped.
 */
#include "game/bot/BotCoin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/bot/BotThumb.h"
#include "game/ui/BonusCashButton.h"
#include "game/ui/CoinPanel.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

const Transform* Hit(Vec2 at) {
    const GameObject* hit = EventSystem::Raycast(at).object;
    return hit ? &hit->transform() : nullptr;
}

// The centre of a button that would take a tap now: nothing covers it (a
// level still loading, an advertisement).
std::optional<Vec2> Tappable(const GameObject* object) {
    const Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button || !button->IsInteractable()) return std::nullopt;
    const auto* rect = object->GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    const Vec2 at = rect->ScreenRect().center();
    // The ray may land on a child of the button, such as its label, so the parents are climbed
    // until the button itself turns up. Something lying on top leads to the root without meeting
    // it.
    for (const Transform* hit = Hit(at); hit; hit = hit->parent())
        if (hit->gameObject() == object) return at;
    return std::nullopt;
}

const GameObject* Child(const GameObject* parent, const char* name) {
    const Transform* t = parent ? parent->transform().Find(name) : nullptr;
    return t ? t->gameObject() : nullptr;
}

}  // namespace

bool BotCoin::Act(const GameCanvas* canvas, BotThumb& thumb, float now, bool waiting) {
    const GameObject* shade = canvas ? canvas->CoinPanel.Get() : nullptr;
    const bool open = shade && shade->activeInHierarchy();
    // A tap of ours on its way holds the thumb: a walk now would cancel it.
    if (thumb.tapPending()) return open || tapping_;
    tapping_ = false;
    if (now < nextTapAt_) return open;
    std::optional<Vec2> at = PanelTap(canvas, now);
    if (!at && !open && waiting) at = BonusTap(canvas, now);
    if (!at) return open;
    Log::Debug("Bot coin tap at ({:.0f}, {:.0f})", at->x, at->y);
    thumb.Tap(*at);
    tapping_ = true;
    nextTapAt_ = now + kTapGap;
    return true;
}

std::optional<Vec2> BotCoin::PanelTap(const GameCanvas* canvas, float now) {
    const GameObject* shade = canvas ? canvas->CoinPanel.Get() : nullptr;
    const CoinPanel* panel = shade ? shade->GetComponent<CoinPanel>() : nullptr;
    if (!panel || !shade->activeInHierarchy()) {
        // Forgetting the request while the panel is closed lets the next panel ask for its own
        // video.
        videoAskedAt_ = -1.0f;
        return std::nullopt;
    }
    const GameObject* buttons = panel->Buttons.Get();
    if (!buttons || !buttons->activeInHierarchy()) return std::nullopt;  // paid: it closes itself
    if (videoAskedAt_ < 0.0f) {
        if (auto at = Tappable(Child(buttons, "Multiply"))) {
            videoAskedAt_ = now;
            ++multiplyTaps_;
            return at;
        }
    }
    // No video came (none ready, or it was closed early): the base reward will do.
    if (now - videoAskedAt_ < kVideoWait) return std::nullopt;
    if (auto at = Tappable(Child(buttons, "Claim"))) {
        ++claimTaps_;
        return at;
    }
    return std::nullopt;
}

std::optional<Vec2> BotCoin::BonusTap(const GameCanvas* canvas, float now) {
    // The far negative start value lets the first offer through without a wait.
    if (!canvas || now - bonusTriedAt_ < kBonusRetry) return std::nullopt;
    const BonusCashButton* offer =
        canvas->gameObject()->GetComponentInChildren<BonusCashButton>(false);
    if (!offer) return std::nullopt;
    auto at = Tappable(offer->gameObject());
    if (!at) return std::nullopt;
    bonusTriedAt_ = now;
    ++bonusTaps_;
    return at;
}

}  // namespace siphon
