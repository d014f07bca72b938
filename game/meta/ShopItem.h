#pragma once
// One entry of the shop screen: a skin, vacuum or vehicle that can be tried on
// for free, bought for coins (or, without a coin price, unlocked for a
// rewarded video) and equipped. What is owned and what is worn live in the
// preference store; the player controller shows the models.
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/RewardGrants.h"

namespace siphon {

class Button;
class ChunkManager;
class GameObject;
class PlayerCtrl;
class Text;

enum class ShopItemType { Skin = 0, Vacuum = 1, Vehicle = 2 };

/// "Skin", "Vacuum", "Vehicle": part of the "Shop"/"Cur" keys and the analytics item type.
std::string_view ShopItemTypeName(ShopItemType type);
/// The owned text of `type` with character `index` set to '1'. A text shorter
/// than the index (an old or damaged store) is first filled up with '0'.
std::string MarkOwned(std::string owned, int index);
/// Whether character `index` of `owned` is '1'.
bool IsOwned(std::string_view owned, int index);

class ShopItem : public Behaviour, public IAdBuyClear {
  public:
    ShopItemType itemType = ShopItemType::Skin;
    int index = 0;
    std::string itemDescription;
    int Cost = 80;  ///< coins; -1: only a rewarded video unlocks it
    bool Owned = false;
    bool VisibleOnOwned = false;
    Ref<GameObject> UseButton;
    Ref<Button> BuyButton;
    Ref<GameObject> ClaimButton;
    Ref<Text> CostText;
    Ref<GameObject> WornLabel;  ///< shown on the equipped entry
    Ref<ChunkManager> level;    ///< coins; the shop's builder sets it
    Ref<PlayerCtrl> player;     ///< shows the models

    void OnEnable() override { Config(); }
    void Config();
    /// Config on every entry under the same parent, this one included.
    void ConfigAll();
    void Try();
    void Use();
    /// Buys for `Cost` coins; refused (logged) when the coins do not reach.
    void Buy();
    void AdBuy();
    void AdBuyClear() override;

  private:
    void Show();
    void MarkItemOwned();
};

}  // namespace siphon
