/*
 * Reads the side-level objects of the current level and turns them into walks and taps.
 * AutoPlayer::SideLevelErrand calls Look first, which clears what was remembered when the level
 * changes; the other calls rely on that. If the level has a BonusExit, the errand clears banks and
 * bills and then leaves; otherwise it answers offers and may walk to the gate before a launch.
 * Tapped and Declined report taps back, and Offer bases its next answer on them.
 */
#include "game/bot/BotSideLevel.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/bot/AutoPlayer.h"
#include "game/levels/ChunkManager.h"
#include "game/publisher/HouseAdPanel.h"
#include "game/sidelevels/BonusCash.h"
#include "game/sidelevels/BonusEntry.h"
#include "game/sidelevels/BonusExit.h"
#include "game/terrain/CashObject.h"
#include "game/worlds/Rocket.h"

namespace siphon {
namespace {

constexpr float kBankStand = 1.3f;    // m from a bank's centre where the nozzle's ball covers it
constexpr float kBankArrive = 0.25f;  // m from that spot that counts as there
constexpr float kBillDetour = 4.0f;   // m within which a loose bill is worth the detour
constexpr float kBillReach = 0.3f;    // m: the collector picks a bill up well before this
constexpr float kPadReach = 0.4f;     // m from the exit pad's centre
constexpr float kLevelPatience = 120.0f;  // s in a bonus level before the bot makes for the exit
constexpr float kTapGap = 0.3f;           // s between taps
constexpr float kLiftFirst = 0.3f;        // s from an offer showing to the tap on it

bool Shown(const GameObject* o) {
    return o && o->activeInHierarchy();
}

std::optional<Vec2> ButtonNamed(const GameObject& parent, std::string_view name) {
    for (const Button* b : parent.GetComponentsInChildren<Button>()) {
        if (b->gameObject()->name != name || !b->IsInteractable()) continue;
        if (const auto* rect = b->GetComponent<RectTransform>()) return rect->ScreenRect().center();
    }
    return std::nullopt;
}

// A video on screen: the bot waits for it as a player would.
bool VideoShowing() {
    for (const HouseAdPanel* ad : FindObjectsOfType<HouseAdPanel>())
        if (ad->busy()) return true;
    return false;
}

// Squared distance on the ground plane, height ignored; limits compared with it must be squared
// too.
float Flat2(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

}  // namespace

void BotSideLevel::Look(float now) {
    ChunkManager* level = ChunkManager::Instance();
    if (level_.Get() == level) return;
    level_ = level;
    arrivedAt_ = now;
    looked_ = false;
    gateDeclined_ = false;
    gate_ = {};
    exit_ = {};
    tried_ = {};
}

BonusEntry* BotSideLevel::Gate() {
    // Set before searching, so a level that has no gate or exit is not searched again on each
    // call. Look clears it for the next level.
    if (!looked_) {
        looked_ = true;
        ChunkManager* level = level_.Get();
        if (level && level->bonusEntry) gate_ = level->bonusEntry->GetComponent<BonusEntry>();
        exit_ = FindObjectOfType<BonusExit>();
    }
    if (gateDeclined_ || !gate_ || gate_->granted()) return nullptr;
    return Shown(gate_->gameObject()) ? gate_.Get() : nullptr;
}

BonusExit* BotSideLevel::BonusLevel() {
    Gate();  // finds both once per level
    return exit_.Get();
}

BotSideLevel::OfferLook BotSideLevel::Offer(float now) {
    OfferLook look;
    // The gate's popup goes in first and therefore wins over a rocket panel shown at the same
    // time, since only the front entry is used.
    std::vector<std::pair<Ref<GameObject>, bool>> shown;
    if (BonusEntry* gate = Gate(); gate && Shown(gate->UIPopUp.Get()))
        shown.emplace_back(gate->UIPopUp, true);
    if (ChunkManager* level = level_.Get())
        if (const auto* rocket = dynamic_cast<const Rocket*>(level->pad.component());
            rocket && Shown(rocket->MapUI.Get()))
            for (const Ref<GameObject>& panel : {rocket->Bonus, rocket->Bonus2, rocket->Dungeon})
                if (Shown(panel.Get())) shown.emplace_back(panel, false);
    if (shown.empty()) return look;
    look.offer = shown.front().first;
    look.fromGate = shown.front().second;
    // Tested before any timing. triedAt_ is not moved by the video, so an offer still showing
    // after one longer than kOfferPatience is declined at once.
    if (VideoShowing()) {
        look.step = Step::Wait;
        return look;
    }
    if (seen_ != look.offer) {
        // The finger comes off the joystick first, or the tap would be part of a drag.
        seen_ = look.offer;
        seenAt_ = now;
    }
    // For an offer not tapped yet: first seen at 50.0, it is tapped from 50.3 on. If it has no
    // usable Accept button the step stays None and the errand carries on as if nothing were shown.
    if (tried_ != look.offer) {
        if (now - seenAt_ < kLiftFirst) {
            look.step = Step::Wait;
            return look;
        }
        if (auto at = ButtonNamed(*look.offer, "Accept")) {
            look.step = Step::Tap;
            look.at = *at;
        }
        return look;
    }
    // After the tap the offer gets 2.5 s to go away or bring up a video. tried_ outlives the
    // popup, so the same one shown again later in the level is declined, not accepted anew, unless
    // another offer was tapped in between.
    if (now - triedAt_ < kOfferPatience) {
        look.step = Step::Wait;
        return look;
    }
    look.step = Step::Decline;
    if (look.fromGate)
        if (auto at = ButtonNamed(*look.offer, "Close")) look.at = *at;
    return look;
}

void BotSideLevel::Tapped(const OfferLook& look, float now) {
    tried_ = look.offer;
    triedAt_ = now;
}

void BotSideLevel::Declined(const OfferLook& look) {
    // Only the gate is remembered as declined. Gate then returns null, which stops both the walk
    // to it and its popup being offered.
    if (look.fromGate) gateDeclined_ = true;
}

std::optional<Vec3> BotSideLevel::NextBank(Vec3 from) const {
    const BonusExit* exit = exit_.Get();
    if (!exit) return std::nullopt;
    std::optional<Vec3> best;
    float bestD = std::numeric_limits<float>::max();
    for (const Ref<CashObject>& bank : exit->banks) {
        if (!bank || bank->isCollected()) continue;
        const Vec3 at = bank->transform().position();
        if (const float d = Flat2(at, from); d < bestD) bestD = d, best = at;
    }
    return best;
}

std::optional<Vec3> BotSideLevel::NearestBill(Vec3 from, float radius) const {
    std::optional<Vec3> best;
    // The radius is squared to match Flat2: 4 m gives a limit of 16, and a bill at exactly that
    // distance is not taken. The largest float squares to infinity, which lets a bill at any
    // finite distance through.
    float bestD = radius * radius;
    for (const BonusCash* bill : FindObjectsOfType<BonusCash>()) {
        if (bill->collected()) continue;
        const Vec3 at = bill->transform().position();
        if (const float d = Flat2(at, from); d < bestD) bestD = d, best = at;
    }
    return best;
}

std::optional<Vec2> BotSideLevel::ExitButton() const {
    const BonusExit* exit = exit_.Get();
    if (!exit || !Shown(exit->UIPopUp.Get())) return std::nullopt;
    return ButtonNamed(*exit->UIPopUp, "Accept");
}

// ------------------------------------------------------------------ the errand

bool AutoPlayer::SideLevelErrand(const BotView& view) {
    sideLevel_.Look(now_);
    if (BonusExit* exit = sideLevel_.BonusLevel()) {
        steering_ = true;
        // Once the exit is under way the thumb stays off, and returning true ends the errand's
        // work for this call.
        if (exit->exiting()) {
            thumb_.Release();
            return true;
        }
        // Checked ahead of banks and bills, so once the exit popup offers its button the bot
        // leaves even if some remain.
        if (auto button = sideLevel_.ExitButton()) {
            thumb_.Release();
            if (now_ >= nextTapAt_ && !thumb_.busyTapping()) {
                thumb_.Tap(*button);
                nextTapAt_ = now_ + kTapGap;
            }
            return true;
        }
        // After 120 s both searches below are skipped, which leaves only the walk to the exit.
        // This ends the visit even when a bank can't be broken.
        const bool hurry = sideLevel_.InLevelFor(now_) > kLevelPatience;
        const auto bank = hurry ? std::nullopt : sideLevel_.NextBank(view.player);
        // While a bank is left, only bills within 4 m are fetched first; with no bank left, the
        // nearest one counts however far away it is.
        const float detour = bank ? kBillDetour : std::numeric_limits<float>::max();
        if (auto bill = hurry ? std::nullopt : sideLevel_.NearestBill(view.player, detour)) {
            WalkTo(view, *bill, kBillReach);
            return true;
        }
        if (bank) {
            // Stand off the bank facing it: the nozzle's ball then covers it until it breaks.
            const Vec3 to = Vec3(bank->x - view.player.x, 0.0f, bank->z - view.player.z);
            const float d = glm::length(to);
            // The two distances add up to 1.55 m. From 5 m away the bot heads for the point 1.3 m
            // short of the bank, 3.7 m ahead; inside 1.55 m it lets go and stands still. The
            // margin keeps it from setting off again over small shifts.
            if (d > kBankStand + kBankArrive && d > 1e-3f)
                WalkTo(view, *bank - to / d * kBankStand, kBankArrive);
            else
                thumb_.Release();
            return true;
        }
        WalkTo(view, exit->transform().position(), kPadReach);
        return true;
    }

    const BotSideLevel::OfferLook offer = sideLevel_.Offer(now_);
    switch (offer.step) {
        case BotSideLevel::Step::Tap:
            thumb_.Release();
            if (now_ >= nextTapAt_ && !thumb_.busyTapping()) {
                thumb_.Tap(offer.at);
                nextTapAt_ = now_ + kTapGap;
                // Called only when the tap really went out, so the patience in Offer runs from the
                // tap and not from a call that was still waiting for the thumb.
                sideLevel_.Tapped(offer, now_);
            }
            return true;
        case BotSideLevel::Step::Wait:
            thumb_.Release();
            return true;
        case BotSideLevel::Step::Decline:
            // The rocket's own "fly on" is the launch errand's tap.
            if (!offer.fromGate) return false;
            // The gate counts as declined only once its Close tap is made; until then each call
            // comes back here and tries again.
            thumb_.Release();
            if (now_ >= nextTapAt_ && !thumb_.busyTapping()) {
                thumb_.Tap(offer.at);
                nextTapAt_ = now_ + kTapGap;
                sideLevel_.Declined(offer);
            }
            return true;
        case BotSideLevel::Step::None:
            break;
    }
    // Before it leaves by rocket, the bot takes the planet's gate.
    if (goal_ == Goal::Launch && view.launchOpen && view.stacked == 0)
        if (BonusEntry* gate = sideLevel_.Gate()) {
            // Reached only when the goal is to launch, the launch is open and nothing is stacked.
            // The walk repeats on each call until the gate's popup shows, and Offer above then
            // takes over.
            WalkTo(view, gate->transform().position(), kPadReach);
            steering_ = true;
            return true;
        }
    return false;
}

}  // namespace siphon
