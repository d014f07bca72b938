/*
 * Runs the auto-miner's upgrade station. CheckValue copies levels, formulas and rounding from the
 * ChunkManager and sets up the miner; entering the trigger loads the planet's caps and opens the
 * popup. CheckCosts then redraws both rows and decides which buttons work. An upgrade charges the
 * price, raises the level here and in the ChunkManager, applies the new value to the miner,
 * redraws and saves.
 */
#include "game/automation/AMUpgrader.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/automation/AutoMiner.h"
#include "game/core/GameCore.h"
#include "game/economy/Abilities.h"
#include "game/levels/ChunkManager.h"
#include "game/ui/AudioManager.h"

namespace siphon {
namespace {

void SetText(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void ShowLabel(const Ref<Text>& label, bool shown) {
    if (label) label->gameObject()->SetActive(shown);
}

}  // namespace

int AMUpgrader::StoragePrice() const {
    // The price is read at the level shifted by the ability's priceAt, while Storage and Interval
    // read their formulas at the current level itself.
    const int at = AMStackerLevel + AbilityOf(Ability::MinerStorage).priceAt;
    return AMStackerCosts.GetGeneratedValue(at, priceRounding_.round, priceRounding_.factor);
}

int AMUpgrader::SpeedPrice() const {
    const int at = AMSpeedLevel + AbilityOf(Ability::MinerSpeed).priceAt;
    return AMSpeedCosts.GetGeneratedValue(at, priceRounding_.round, priceRounding_.factor);
}

int AMUpgrader::Storage() const {
    return AMStackerCount.GetGeneratedValue(AMStackerLevel, storageRounding_.round,
                                            storageRounding_.factor);
}

float AMUpgrader::Interval() const {
    // Whatever the formula yields, the miner gets a workable pace: 0.05 becomes 0.2 and 9 becomes
    // 5.
    return std::clamp(AMSpeedValues.GetGeneratedValueFLoat(AMSpeedLevel), kFastest, kSlowest);
}

// Must run before prices or values are asked for, since the formulas and rounding they use are
// filled in here. Without a ChunkManager nothing changes and the miner keeps its own settings.
void AMUpgrader::CheckValue() {
    ChunkManager* level = ChunkManager::Instance();
    if (!level) return;
    const AbilityRow& storage = AbilityOf(Ability::MinerStorage);
    const AbilityRow& speed = AbilityOf(Ability::MinerSpeed);
    priceRounding_ = level->tuning.*storage.priceRounding;
    storageRounding_ = level->tuning.*storage.valueRounding;
    AMStackerLevel = level->AMStackerLevel;
    AMStackerCosts = level->CoefData.*storage.priceFormula;
    AMStackerCount = level->CoefData.*storage.valueFormula;
    // Storage reads the rounding, level and formula set above, so this line has to follow all
    // three.
    if (miner) miner->maxCount = Storage();
    AMSpeedLevel = level->AMSpeedLevel;
    AMSpeedCosts = level->CoefData.*speed.priceFormula;
    AMSpeedValues = level->CoefData.*speed.valueFormula;
    if (miner) miner->delay = Interval();
}

void AMUpgrader::OnTriggerEnter(Collider* other) {
    if (!other->gameObject()->CompareTag("Player")) return;
    ChunkManager* level = ChunkManager::Instance();
    if (GameCore* core = GameCore::Instance(); core && level) {
        // Caps are looked up on each entry, before CheckCosts uses them. Until the first lookup
        // they are 0, so a row at level 1 counts as capped.
        MaxAMSpeedLevel =
            PlanetCap(level->levelLimits.*AbilityOf(Ability::MinerSpeed).caps, core->CurLevel);
        MaxAMStackerLevel =
            PlanetCap(level->levelLimits.*AbilityOf(Ability::MinerStorage).caps, core->CurLevel);
    }
    if (level) level->CheckCosts();
    CheckCosts();
    if (UIPopUp) UIPopUp->SetActive(true);
    if (level) level->SetGPButton(false);
}

void AMUpgrader::OnTriggerExit(Collider* other) {
    if (other->gameObject()->CompareTag("Player")) Close();
}

// Undoes what opening did, and is also callable without the player leaving the trigger. The popup
// is hidden before the interstitial is requested.
void AMUpgrader::Close() {
    if (UIPopUp) UIPopUp->SetActive(false);
    if (ChunkManager* level = ChunkManager::Instance()) level->SetGPButton(true);
    if (GameCore* core = GameCore::Instance()) core->ShowInterstitials("minerClosed");
}

// Shows one of the row's two labels and hides the other: the price while the row can go on, or the
// notice about a later planet once it is capped.
void AMUpgrader::RefreshRow(const CappedUpgrade& row, const std::vector<int>& limits,
                            const Ref<Text>& cost, const Ref<Text>& next) {
    if (row.capped()) {
        ShowLabel(cost, false);
        if (GameCore* core = GameCore::Instance())
            SetText(next, row.NextPlanetNotice(limits, core->CurLevel));
        ShowLabel(next, true);
    } else {
        SetText(cost, std::to_string(row.price));  // plain digits, not the short form
        ShowLabel(cost, true);
        ShowLabel(next, false);
    }
}

void AMUpgrader::CheckCosts() {
    SetText(AMSpeedLevelText, "Level " + std::to_string(AMSpeedLevel));
    SetText(AMStackerLevelText, "Level " + std::to_string(AMStackerLevel));
    ChunkManager* level = ChunkManager::Instance();
    // An empty list to bind to when there is no level; being static, it outlives the references
    // passed to RefreshRow.
    static const std::vector<int> kNone;
    const CappedUpgrade storage{AMStackerLevel, MaxAMStackerLevel, StoragePrice()};
    const CappedUpgrade speed{AMSpeedLevel, MaxAMSpeedLevel, SpeedPrice()};
    RefreshRow(storage, level ? level->levelLimits.*AbilityOf(Ability::MinerStorage).caps : kNone,
               AMStackerCost, AMStackerNext);
    RefreshRow(speed, level ? level->levelLimits.*AbilityOf(Ability::MinerSpeed).caps : kNone,
               AMSpeedCost, AMSpeedNext);
    // With no level the wallet counts as empty, so a row with a positive price cannot be bought.
    const int cash = level ? level->Cash() : 0;
    if (AMStackUp) AMStackUp->interactable = storage.buyable(cash);
    if (AMSpeedUp) AMSpeedUp->interactable = speed.buyable(cash);
}

// Reports the purchase, plays the sounds and takes the cash. The price comes in as an argument
// because the caller must work it out before raising the level.
void AMUpgrader::Purchased(const char* type, int price) {
    ChunkManager* level = ChunkManager::Instance();
    if (GameCore* core = GameCore::Instance())
        core->UpgradePurchased("AutoMiner", type, price, false);
    if (level && level->audioManager) {
        level->audioManager->ButtonClickSound();
        level->audioManager->PlayUpgrade();
    }
    if (level) level->UpdateCash(-price);
}

// Expects a buyable row: the cap and the wallet are checked in CheckCosts, which sets the button's
// interactable flag, and not again here.
void AMUpgrader::UpgradeStacker() {
    // Paying comes first because StoragePrice depends on AMStackerLevel; raised earlier, the level
    // would charge the following step's price.
    Purchased(AbilityOf(Ability::MinerStorage).analyticsName.data(), StoragePrice());
    AMStackerLevel += 1;
    ChunkManager* level = ChunkManager::Instance();
    if (level) level->AMStackerLevel = AMStackerLevel;
    if (miner) miner->maxCount = Storage();
    // Redrawn after both the cash and the level have changed, so the button reflects what is left
    // for the next step.
    CheckCosts();
    // Saving comes last, when the ChunkManager already holds the new level and the reduced cash.
    if (level)
        if (ISaveDataManager* saver = level->saveDataManager.Get()) saver->SaveQuietly();
}

// Follows the same order as UpgradeStacker, with the price taken at the old level.
void AMUpgrader::UpgradeSpeed() {
    Purchased(AbilityOf(Ability::MinerSpeed).analyticsName.data(), SpeedPrice());
    AMSpeedLevel += 1;
    ChunkManager* level = ChunkManager::Instance();
    if (level) level->AMSpeedLevel = AMSpeedLevel;
    // The miner's running clock is kept: with 3 s elapsed and a new delay of 2.5 s, a pile with
    // room gets its piece at the next update.
    if (miner) miner->delay = Interval();
    CheckCosts();
    if (level)
        if (ISaveDataManager* saver = level->saveDataManager.Get()) saver->SaveQuietly();
}

}  // namespace siphon
