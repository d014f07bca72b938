/*
 * Runs the upgrade popup: it opens when the player walks in, shows what each ability costs, and
 * passes purchases to the level through IUpgradeLevel. Levels, cash and video upgrades stay with
 * the level; the station keeps just the pending video row and two flags. Those flags, player
 * inside and popup open, are separate because the popup can be closed while the player still
 * stands there. A video upgrade takes two steps: UpgradeAd notes the row and asks the core for the
 * video, and UpgradeAdClear later grants it.
 */
#include "game/economy/UpgradePoint.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/core/SetShown.h"
#include "game/core/ShortNumber.h"
#include "game/core/Tags.h"

namespace siphon {
namespace {

void SetText(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

// The first later planet whose cap lets the row go on.
std::string NextPlanetNotice(const std::vector<int>& limits, int curLevel, int level) {
    // A negative planet number must not reach the unsigned index, hence the clamp. With caps {0,
    // 4, 4, 6} on planet 1 at level 5, planet 2 is passed over because 4 < 5, and the notice names
    // planet 3.
    std::size_t j = static_cast<std::size_t>(std::max(curLevel + 1, 0));
    while (j < limits.size() && limits[j] < level) ++j;
    if (j >= limits.size()) return "No More Upgrades";
    std::string notice = "Upgrade in Planet ";
    notice += std::to_string(j);
    return notice;
}

}  // namespace

void UpgradePoint::OnTriggerEnter(Collider* other) {
    if (!IsPlayer(other)) return;
    playerInside_ = true;
    popupOpen_ = true;
    IUpgradeLevel* owner = level.Get();
    // The rows are priced before the popup is shown, so it opens with current figures.
    if (owner) owner->CheckCosts();
    if (UIPopUp) UIPopUp->SetActive(true);
    if (owner) owner->SetGPButton(false);
}

void UpgradePoint::OnTriggerExit(Collider* other) {
    // An exit without a recorded entry is ignored; it would otherwise give back panel buttons that
    // this station had not hidden.
    if (!IsPlayer(other) || !playerInside_) return;
    // Cleared before Close(), which gives the panel's buttons back only when the player is no
    // longer inside.
    playerInside_ = false;
    if (popupOpen_) {
        Close();
    } else if (IUpgradeLevel* owner = level.Get()) {
        // The popup was closed by its button; the panel's buttons waited for the walk out.
        owner->SetGPButton(true);
    }
}

// One close per visit, whether the close button or the walk out comes first.
// The game panel's buttons stay hidden while the player stands in the station.
void UpgradePoint::Close() {
    if (!popupOpen_) return;
    popupOpen_ = false;
    if (UIPopUp) UIPopUp->SetActive(false);
    if (IUpgradeLevel* owner = level.Get(); owner && !playerInside_) owner->SetGPButton(true);
    if (GameCore* core = GameCore::Instance()) core->ShowInterstitials("upgradeClosed");
}

// Takes everything from the given level and changes nothing in it, so it can be repeated after any
// change of cash or level. Widgets are found by the ability's number, so rows must stay in Ability
// order.
void UpgradePoint::ShowRows(const IUpgradeLevel& from) {
    GameCore* core = GameCore::Instance();
    for (const AbilityRow& ability : PlayerAbilities()) {
        const UpgradeRow& row = rows[static_cast<std::size_t>(ability.ability)];
        std::string levelText = "Level ";
        levelText += std::to_string(from.LevelOf(ability.ability));
        SetText(row.level1, levelText);
        SetText(row.level2, levelText);
    }
    for (const AbilityRow& ability : PlayerAbilities()) {
        const UpgradeRow& row = rows[static_cast<std::size_t>(ability.ability)];
        const int at = from.LevelOf(ability.ability);
        GameObject* costLabel = row.cost ? row.cost->gameObject() : nullptr;
        GameObject* nextLabel = row.next ? row.next->gameObject() : nullptr;
        // Only a level above the cap closes the row; at the cap itself one more level can be
        // bought.
        if (at > from.CapOf(ability.ability)) {
            if (row.buy) row.buy->interactable = false;
            SetShown(row.ad.Get(), false);
            SetShown(costLabel, false);
            if (core)
                SetText(row.next,
                        NextPlanetNotice(from.CapsOf(ability.ability), core->CurLevel, at));
            SetShown(nextLabel, true);
            continue;
        }
        // Asked for only once the row is known to be open, since a capped row shows no price.
        const int price = from.PriceOf(ability.ability);
        SetShown(nextLabel, false);
        SetShown(costLabel, true);
        SetText(row.cost, ShortNumber(price));
        if (price <= from.Cash()) {
            if (row.buy) row.buy->interactable = true;
            SetShown(row.ad.Get(), false);
            continue;
        }
        if (row.buy) row.buy->interactable = false;
        // Offered only to a player who is short of cash, and only while a video upgrade is left.
        const bool offer = from.VideoUpgradesLeft() >= 1;
        SetShown(row.ad.Get(), offer);
        if (offer && core) core->RewardButtonShown("playerUpgrade");
    }
}

// The buy buttons are only usable under the row rule; a press that arrives
// anyway (a stale tap, a script) must not buy a capped level or run cash
// below zero.
void UpgradePoint::Buy(Ability ability) {
    IUpgradeLevel* owner = level.Get();
    if (!owner) return;
    const int at = owner->LevelOf(ability), cap = owner->CapOf(ability);
    const int price = owner->PriceOf(ability), cash = owner->Cash();
    // The same two limits as in ShowRows: level 5 of cap 5 may buy, level 6 may not, and a price
    // equal to the cash is accepted. Upgrade() does not repeat them.
    if (at > cap || price > cash) {
        Log::Warn("Upgrade of the {} refused: level {} of {}, price {} with {} cash",
                  AbilityOf(ability).what, at, cap, price, cash);
        return;
    }
    owner->Upgrade(ability, false);
}

void UpgradePoint::UpgradeAd(int value) {
    // Kept until the video ends, as UpgradeAdClear receives no row. A press on another video
    // button before then replaces it.
    adUpgrade = value;
    if (GameCore* core = GameCore::Instance())
        core->OnRewardedAdsButtonClicked("playerUpgrade", gameObject());
}

void UpgradePoint::UpgradeAdClear() {
    IUpgradeLevel* owner = level.Get();
    if (!owner) return;
    // Spent before the upgrade because the level prices the rows again while upgrading. When the
    // last one is used, that pass already sees 0 left and hides the offers.
    owner->SpendVideoUpgrade();
    // The number is cast to Ability below and selects a row by it, so it must lie within 0 to
    // kAbilityCount - 1.
    if (adUpgrade < 0 || adUpgrade >= kAbilityCount) {
        Log::Warn("Video upgrade of row {}: there is no such row; nothing granted", adUpgrade);
        return;
    }
    owner->Upgrade(static_cast<Ability>(adUpgrade), true);
}

}  // namespace siphon
