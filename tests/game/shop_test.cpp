/*
 * Exercises the shop in two layers: plain string and JSON cases first, then scene tests on the
 * real first planet that walk a probe collider into the shop's trigger, press entries directly and
 * read back coins, preferences and what the player wears. Ownership is one text per kind with a
 * '0' or '1' at each index, while the worn index is a separate preference. Each scene test enters
 * the shop before it presses anything, and leaving ends the visit and puts the player back in the
 * stored choice.
 */
#include "game/meta/Shop.h"

#include <gtest/gtest.h>

#include "content/stations/ShopStation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PrefKeys.h"
#include "game/player/PlayerCtrl.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::GameTest;

// For {"1", 4} the text is first filled to length with '0' at indexes 1 to 3, then index 4 becomes
// '1', giving "10001". Marks made earlier have to survive, since the same text holds every
// purchase of a kind.
TEST(ShopOwnedText, MarkingFillsAShortTextAndKeepsTheRest) {
    const struct {
        const char* owned;
        int index;
        const char* expected;
    } cases[] = {
        {"10000000000", 3, "10010000000"},
        {"10000000000", 0, "10000000000"},  // already owned
        {"1", 4, "10001"},                  // an old store's short text grows with '0'
        {"", 0, "1"},
        {"10000000000", 10, "10000000001"},
    };
    for (const auto& c : cases) EXPECT_EQ(MarkOwned(c.owned, c.index), c.expected) << c.owned;
    // An index past the end reads as not owned, so a text shorter than the catalog is still valid
    // input.
    EXPECT_FALSE(IsOwned("1", 5));
    EXPECT_TRUE(IsOwned("101", 2));
}

TEST(ShopCatalogFile, BadEntriesAreLeftOutAndTheRestKept) {
    const ShopCatalog c = ReadShopCatalog(
        R"({"Skin": [{"name": "A", "cost": 0}, {"cost": 5}, {"name": "B", "cost": "x"}],
            "Vacuum": 3})");
    // An assert, because the next lines index entry 1. The nameless entry is dropped, which moves
    // B from third in the text to index 1; its unreadable cost alone does not drop it.
    ASSERT_EQ(c.kinds[0].size(), 2u);
    EXPECT_EQ(c.kinds[0][1].name, "B");
    EXPECT_EQ(c.kinds[0][1].cost, 80);  // the default price
    EXPECT_TRUE(c.kinds[1].empty());
    EXPECT_TRUE(ReadShopCatalog("not json").kinds[2].empty());
}

// The real planet 1 with its shop; the player stands in it through a probe collider.
class ShopTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        StartOnPlanet();
        shop_ = FindComponent<Shop>();
        ASSERT_NE(shop_, nullptr);
        ASSERT_NE(Level().player.Get(), nullptr);
    }
    // The true argument asks for inactive objects too, which is needed for entries whose tab is
    // not showing.
    template <class C>
    static C* FindComponent() {
        return FindObjectOfType<C>(true);
    }
    // Returns null when no entry has this type and index, so a test that dereferences the result
    // directly relies on the catalog having that index.
    static ShopItem* Item(ShopItemType type, int index) {
        for (ShopItem* item : FindObjectsOfType<ShopItem>(true))
            if (item->itemType == type && item->index == index) return item;
        return nullptr;
    }
    // Calls the trigger handler directly, so no real overlap is needed; the probe only has to
    // carry the "Player" tag. It is made once and reused on later visits, and the extra frame lets
    // the opened shop update.
    void Enter() {
        if (!probe_) {
            GameObject* go = GameObject::Create("PlayerProbe");
            go->tag = "Player";
            probe_ = go->AddComponent<SphereCollider>(0.5f);
        }
        shop_->OnTriggerEnter(probe_);
        app().StepFrames(1);
    }
    // Needs an earlier Enter, since the probe is null until then.
    void Leave() { shop_->OnTriggerExit(probe_); }
    // UpdateCoins takes a difference, not a total: going from 7 coins to 5 passes -2.
    void SetCoins(int coins) { Level().UpdateCoins(coins - Level().Coins()); }
    PlayerCtrl& Player() { return *Level().player; }

    Shop* shop_ = nullptr;
    Collider* probe_ = nullptr;
};

TEST_F(ShopTest, FreshInstallOwnsAndWearsItemZeroOfEveryKind) {
    Enter();
    for (ShopItemType type : {ShopItemType::Skin, ShopItemType::Vacuum, ShopItemType::Vehicle}) {
        // Each tab's entries refresh as the tab shows.
        for (ShopItem* item : FindObjectsOfType<ShopItem>(true))
            if (item->itemType == type)
                item->gameObject()->transform().parent()->gameObject()->SetActive(true);
        ShopItem* first = Item(type, 0);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->Owned);
        // Item zero is already worn, so there is nothing left to equip and its button stays
        // hidden.
        EXPECT_FALSE(first->UseButton->activeSelf());
        ShopItem* second = Item(type, 1);
        ASSERT_NE(second, nullptr);
        EXPECT_FALSE(second->Owned);
        // An entry not yet owned is offered either for coins or for a video, so one of the two
        // buttons is enough.
        EXPECT_TRUE(second->BuyButton->gameObject()->activeSelf() ||
                    second->ClaimButton->activeSelf());
    }
}

TEST_F(ShopTest, BuyingNeedsTheCoinsAndRefusesWithout) {
    ShopItem* item = Item(ShopItemType::Skin, 1);
    ASSERT_NE(item, nullptr);
    const int price = item->Cost;
    // Rules out entries unlocked by video, whose cost is -1, and free ones; neither could be
    // refused for lack of coins.
    ASSERT_GT(price, 0);
    Enter();
    SetCoins(price - 1);
    // Config is called by hand after each balance change so that the button is judged against the
    // new coins.
    item->Config();
    EXPECT_FALSE(item->BuyButton->interactable);
    item->Buy();  // a press that arrives anyway
    EXPECT_EQ(Level().Coins(), price - 1);
    EXPECT_EQ(prefs::ShopKey("Skin").Get(), "10000000000");

    SetCoins(price);
    item->Config();
    EXPECT_TRUE(item->BuyButton->interactable);
    item->Buy();
    EXPECT_EQ(Level().Coins(), 0);
    // Only index 1 flips: "10000000000" becomes "11000000000", and item zero stays owned.
    EXPECT_EQ(prefs::ShopKey("Skin").Get(), "11000000000");
    EXPECT_EQ(prefs::kCoins.Get(), 0);
    // Bought, not worn: the equip control shows, and the other priced skins grey out.
    EXPECT_TRUE(item->UseButton->activeSelf());
    EXPECT_EQ(prefs::CurKey("Skin").Get(), 0);
    EXPECT_FALSE(Item(ShopItemType::Skin, 2)->BuyButton->interactable);
    int purchases = 0;
    // The comparison adds 0 or 1 for each event. A total of 1 also shows that the refused press
    // logged no purchase.
    for (const AnalyticsEvent& e : Analytics().events()) purchases += e.name == "shopPurchase";
    EXPECT_EQ(purchases, 1);
}

TEST_F(ShopTest, TryOnLastsUntilTheShopCloses) {
    Enter();
    ASSERT_TRUE(shop_->UIPopUp->activeSelf());
    Item(ShopItemType::Vehicle, 2)->Try();
    Item(ShopItemType::Skin, 3)->Try();
    EXPECT_EQ(Player().currentVehicleIndex(), 2);
    EXPECT_EQ(Player().currentSkinIndex(), 3);
    Leave();
    EXPECT_FALSE(shop_->UIPopUp->activeSelf());
    EXPECT_EQ(Player().currentVehicleIndex(), 0);
    EXPECT_EQ(Player().currentSkinIndex(), 0);
    // Trying on never reached the stored choice, which is why leaving could bring index 0 back.
    EXPECT_EQ(prefs::CurKey("Vehicle").Get(), 0);
}

TEST_F(ShopTest, EquippingStoresTheChoiceAndWearsItAfterTheVisit) {
    // Marks indexes 0 and 3 as owned before the visit, so equipping is tested without a purchase.
    prefs::ShopKey("Vacuum").Set("10010000000");
    Enter();
    ShopItem* item = Item(ShopItemType::Vacuum, 3);
    item->Config();
    ASSERT_TRUE(item->UseButton->activeSelf());
    item->Use();
    EXPECT_EQ(prefs::CurKey("Vacuum").Get(), 3);
    EXPECT_FALSE(item->UseButton->activeSelf());
    // Equipping one item must also refresh the one it replaces, which can now be chosen again.
    EXPECT_TRUE(Item(ShopItemType::Vacuum, 0)->UseButton->activeSelf());
    Leave();
    EXPECT_EQ(Player().currentGunIndex(), 3);
    // An item not owned cannot be worn by a stray press.
    Item(ShopItemType::Vacuum, 4)->Use();
    EXPECT_EQ(prefs::CurKey("Vacuum").Get(), 3);
}

TEST_F(ShopTest, VideoUnlockGrantsWithoutCoins) {
    ShopItem* item = nullptr;
    // Takes the first skin whose cost is -1, the mark of a video unlock. Missing indexes give null
    // and are skipped.
    for (int k = 0; k < 11 && !item; ++k)
        if (ShopItem* i = Item(ShopItemType::Skin, k); i && i->Cost == -1) item = i;
    ASSERT_NE(item, nullptr);
    SetCoins(5);
    Enter();
    item->Config();
    EXPECT_TRUE(item->ClaimButton->activeSelf());
    // Calls the grant step directly, without running an ad.
    item->AdBuyClear();
    EXPECT_TRUE(item->Owned);
    EXPECT_EQ(Level().Coins(), 5);
    EXPECT_FALSE(item->ClaimButton->activeSelf());
}

TEST_F(ShopTest, BannerHandlerOnlyWhileOpenAndPanelAboveIt) {
    // Repeated visits show that every opening subscribes again and every closing unsubscribes,
    // with nothing left over from the visit before.
    for (int visit = 0; visit < 3; ++visit) {
        Enter();
        EXPECT_TRUE(shop_->listensToBanner());
        KovoCore::Instance()->bannerStatusChanged.Invoke(150);
        EXPECT_EQ(shop_->Box->anchoredPosition, Vec2(0.0f, 585.0f));
        // Close and Leave both end the same visit, so the second ending has to be harmless and the
        // next Enter must still open the shop.
        shop_->Close();  // the close button, then the walk out
        Leave();
        EXPECT_FALSE(shop_->listensToBanner());
    }
}

}  // namespace
}  // namespace siphon
