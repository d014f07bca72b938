/*
 * Runs one shop entry: what its buttons show, trying it on, wearing it, and getting it for coins
 * or an ad. Ownership lives in one stored text per item kind, with a '1' at the item's index, and
 * the worn item is a stored index beside it. Actions change those stored values first and then
 * call ConfigAll, which redraws the entry and its siblings from them.
 */
#include "game/meta/ShopItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/core/PrefKeys.h"
#include "game/core/SetShown.h"
#include "game/levels/ChunkManager.h"
#include "game/player/PlayerCtrl.h"
#include "game/ui/AudioManager.h"

namespace siphon {
namespace {

const char* ImpressionLocation(ShopItemType type) {
    switch (type) {
        case ShopItemType::Vacuum:
            return "vaccuumInShop";
        case ShopItemType::Vehicle:
            return "vehicleInShop";
        case ShopItemType::Skin:
            break;
    }
    return "skinInShop";
}

// Kept apart from ImpressionLocation because the skin names differ: "skinsInShop" here,
// "skinInShop" there.
const char* VideoLocation(ShopItemType type) {
    switch (type) {
        case ShopItemType::Vacuum:
            return "vaccuumInShop";
        case ShopItemType::Vehicle:
            return "vehicleInShop";
        case ShopItemType::Skin:
            break;
    }
    return "skinsInShop";
}

void Click() {
    if (AudioManager* audio = AudioManager::Instance()) audio->ButtonClickSound();
}

}  // namespace

std::string_view ShopItemTypeName(ShopItemType type) {
    switch (type) {
        case ShopItemType::Vacuum:
            return "Vacuum";
        case ShopItemType::Vehicle:
            return "Vehicle";
        case ShopItemType::Skin:
            break;
    }
    return "Skin";
}

// Pads with '0' up to the index before marking: "1" with index 3 becomes "1001". Marks already
// present are kept, and a negative index changes nothing.
std::string MarkOwned(std::string owned, int index) {
    if (index < 0) return owned;
    const auto at = static_cast<std::size_t>(index);
    if (owned.size() <= at) owned.resize(at + 1, '0');
    owned[at] = '1';
    return owned;
}

// A text too short for the index means not owned, so "10" answers false for index 3 and items
// added later need no stored entry.
bool IsOwned(std::string_view owned, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < owned.size() &&
           owned[static_cast<std::size_t>(index)] == '1';
}

void ShopItem::Config() {
    const std::string_view kind = ShopItemTypeName(itemType);
    Owned = IsOwned(prefs::ShopKey(kind).Get(), index);
    if (Owned) {
        SetShown(BuyButton ? BuyButton->gameObject() : nullptr, false);
        SetShown(ClaimButton.Get(), false);
        // Only one index per kind is stored as worn, so a single owned item of the kind shows the
        // label and the others offer the use button.
        const bool worn = prefs::CurKey(kind).Get() == index;
        SetShown(UseButton.Get(), !worn);
        SetShown(WornLabel.Get(), worn);
        return;
    }
    SetShown(WornLabel.Get(), false);
    if (VisibleOnOwned) gameObject()->SetActive(false);
    // A cost of -1 marks an item that is claimed through an ad instead of bought; it gets the
    // claim button below.
    if (Cost != -1) {
        SetShown(BuyButton ? BuyButton->gameObject() : nullptr, true);
        SetShown(ClaimButton.Get(), false);
        if (CostText) CostText->text = std::to_string(Cost);
        // Without a level there is no coin count to compare, so the button stays unusable.
        if (BuyButton) BuyButton->interactable = level && level->Coins() >= Cost;
        return;
    }
    SetShown(BuyButton ? BuyButton->gameObject() : nullptr, false);
    SetShown(ClaimButton.Get(), true);
    if (GameCore* core = GameCore::Instance())
        core->RewardButtonShown(ImpressionLocation(itemType));
}

// Siblings are redrawn too, because one action affects them: a purchase lowers the coins that
// their buy buttons depend on, and wearing one item takes the worn label from another. An entry
// without a parent redraws only itself.
void ShopItem::ConfigAll() {
    Transform* parent = transform().parent();
    if (!parent) {
        Config();
        return;
    }
    for (Transform* child : parent->children())
        if (auto* item = child->gameObject()->GetComponent<ShopItem>()) item->Config();
}

// Changes only what the player is wearing now and stores nothing. Try stops at that; Use also
// records the choice.
void ShopItem::Show() {
    if (!player) return;
    switch (itemType) {
        case ShopItemType::Skin:
            player->ChangeSkin(index);
            break;
        case ShopItemType::Vacuum:
            player->ChangeGun(index);
            break;
        case ShopItemType::Vehicle:
            player->ChangeVehicle(index);
            break;
    }
}

void ShopItem::Try() {
    Click();
    Show();
}

void ShopItem::Use() {
    Click();
    // Asks the stored text rather than the Owned field, which is only as fresh as the last Config.
    if (!IsOwned(prefs::ShopKey(ShopItemTypeName(itemType)).Get(), index)) {
        Log::Warn("Shop: {} {} is not owned; not equipped", ShopItemTypeName(itemType), index);
        return;
    }
    Show();
    // Must come before ConfigAll, which compares this stored index with each item's own.
    prefs::CurKey(ShopItemTypeName(itemType)).Set(index);
    ConfigAll();
}

// The buy button is only usable with enough coins; a press that arrives anyway
// (a stale tap after coins were spent elsewhere) must not run the coins below zero.
void ShopItem::Buy() {
    const std::string_view kind = ShopItemTypeName(itemType);
    const int coins = level ? level->Coins() : 0;
    // The test for a negative cost keeps ad items out of this path; with -1, the payment below
    // would add a coin.
    if (Cost < 0 || coins < Cost || IsOwned(prefs::ShopKey(kind).Get(), index)) {
        Log::Warn("Shop: {} {} not bought: price {}, {} coins", kind, index, Cost, coins);
        return;
    }
    if (GameCore* core = GameCore::Instance())
        core->ShopPurchase(std::string(kind), index, itemDescription, false);
    Click();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBuy();
    // Owned before paid: a game killed between the two writes keeps the player's coins' worth.
    MarkItemOwned();
    level->UpdateCoins(-Cost);
    // Last, so that the redraw sees both the new ownership and the lowered coins.
    ConfigAll();
}

// Only asks for the ad and grants nothing; ownership comes from AdBuyClear.
void ShopItem::AdBuy() {
    if (GameCore* core = GameCore::Instance())
        core->OnRewardedAdsButtonClicked(VideoLocation(itemType), gameObject());
}

// Grants the item without touching the coins. The final true sets this purchase apart from a coin
// purchase, which passes false.
void ShopItem::AdBuyClear() {
    if (GameCore* core = GameCore::Instance())
        core->ShopPurchase(std::string(ShopItemTypeName(itemType)), index, itemDescription, true);
    MarkItemOwned();
    ConfigAll();
}

void ShopItem::MarkItemOwned() {
    // The text covers all items of the kind, so the mark is added to what is stored now; writing a
    // fresh text would lose the others.
    prefs::BuiltTextKey key = prefs::ShopKey(ShopItemTypeName(itemType));
    key.Set(MarkOwned(key.Get(), index));
}

}  // namespace siphon
