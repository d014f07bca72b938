// The daily login rewards, played day after day through the calendar the
// start scene is given, and the daily quests re-drawn for a video.
#include <gtest/gtest.h>

#include <set>

#include "content/ContentAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/meta/DailyQuestReset.h"
#include "game/meta/DailyRewardSet.h"
#include "game/meta/QuestItem.h"
#include "game/meta/QuestManager.h"
#include "game/ui/GameCanvas.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::Frames;

TEST(DailyRewardCards, TheWeekIsSevenCardsThatCanAllBeGiven) {
    // Reads the calendar the game ships, so an edit to daily_rewards.json that names an impossible
    // reward fails here.
    const auto shipped = ReadDailyRewards(*AssetText("daily_rewards.json"));
    ASSERT_EQ(shipped.size(), 7u);
    std::set<RewardType> kinds;
    for (const DailyRewardCard& card : shipped) {
        EXPECT_TRUE(DailyRewardValueValid(card.type, card.Value)) << card.Value;
        // The fallback is checked as a coin value because coins are what the card pays when its
        // own reward cannot be given.
        EXPECT_TRUE(DailyRewardValueValid(RewardType::Coin, card.fallBackValue));
        kinds.insert(card.type);
    }
    EXPECT_EQ(kinds.size(), 5u);  // coins and every special kind

    // Five cards with one flaw or oddity each: a fallback written as a number, an unknown type, a
    // fossil part that cannot be given, and a card with nothing usable. The two missing cards must
    // be filled in to make a week.
    const auto cards = ReadDailyRewards(R"({"cards": [
        {"type": "Vehicle", "value": "2", "fallback": "30"},
        {"type": "Fossil", "value": "3-1", "fallback": 40},
        {"type": "Hat", "value": "1", "fallback": "60"},
        {"type": "Fossil", "value": "3-3", "fallback": "70"},
        {"type": "Skin", "value": "x", "fallback": "lots"}]})");
    ASSERT_EQ(cards.size(), 7u);
    EXPECT_EQ(cards[0].type, RewardType::Vechile);
    EXPECT_EQ(cards[1].type, RewardType::Fossil);
    EXPECT_EQ(cards[1].fallBackValue, "40");
    for (std::size_t k : {2u, 3u}) {  // nothing that can be given: their coins instead
        EXPECT_EQ(cards[k].type, RewardType::Coin);
        EXPECT_EQ(cards[k].Value, cards[k].fallBackValue);
    }
    EXPECT_EQ(cards[4].Value, "50");  // neither reward nor fallback: the default coins
    EXPECT_EQ(cards[6].type, RewardType::Coin);
    EXPECT_EQ(ReadDailyRewards("not json").size(), 7u);
}

// A day of play: the game is quit and started again on `day`.
class DailyRewardTest : public test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        prefs::kTut.Set(1);  // the panel waits for the first tutorial
        prefs::kMoveHint.Set(1);
    }
    // Both instances are destroyed at once so that nothing held in memory reaches the next day.
    // The prefs are left alone, and they carry the streak and the claims across the restart. The
    // null checks cover a first call, when there may be nothing to quit.
    void PlayDay(LocalDateTime day) {
        if (GameCore* core = GameCore::Instance()) DestroyImmediate(core->gameObject());
        if (KovoCore* kit = KovoCore::Instance()) DestroyImmediate(kit->gameObject());
        StartOnPlanet(day);
    }
    // Goes by the card's own index, not by the order of the search. When none matches, the test is
    // failed but some card is still returned, as a reference must refer to something; the scene
    // therefore needs at least one.
    static RewardSet& Card(int index) {
        for (RewardSet* card : FindObjectsOfType<RewardSet>(true))
            if (card->index == index) return *card;
        ADD_FAILURE() << "no card " << index;
        return *FindObjectOfType<RewardSet>(true);
    }
    static bool PanelShown() { return Level().gameCanvas->RewardPanel->activeSelf(); }
    static bool Dimmed(int index) { return Card(index).Dark->activeSelf(); }
    /// The first card whose claim button can be pressed; -1 for none.
    static int ClaimableCard() {
        for (int k = 0; k < 7; ++k) {
            RewardSet& card = Card(k);
            if (card.ClaimButton->gameObject()->activeSelf() && card.ClaimButton->interactable)
                return k;
        }
        return -1;
    }
    // All three must agree: the type has become Coin, the value has been replaced by the fallback,
    // and the label shows that amount, such as "+80".
    static bool PaysFallback(int index) {
        const RewardSet& card = Card(index);
        return card.type == RewardType::Coin && card.Value == card.fallBackValue &&
               card.CoinRewardText->text == "+" + card.fallBackValue;
    }
};

TEST_F(DailyRewardTest, AWeekOfClaimsThenAGapStartsTheWeekOverWithoutRepeatingAReward) {
    PlayDay({2024, 5, 10, 9, 0, 0});  // the first day
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(ClaimableCard(), 0);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(Card(k).DayText->text, "Day " + std::to_string(k + 1));
        EXPECT_EQ(Dimmed(k), k > 0);
    }
    const int coins = Level().Coins();
    Card(0).ClaimButton->Click();
    EXPECT_EQ(Level().Coins(), coins + 50);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(prefs::kClaimed.Get(), 1);

    // The daily button opens the week again; today's card is had.
    Level().gameCanvas->ShowRewardPanel();
    EXPECT_EQ(ClaimableCard(), -1);
    EXPECT_TRUE(Card(0).ClaimedMark->activeSelf());
    // Calls Claim directly, past the button, to show that the card itself refuses a second payment
    // on the same day.
    Card(0).Claim();
    EXPECT_EQ(Level().Coins(), coins + 50);

    PlayDay({2024, 5, 10, 21, 0, 0});  // later the same day: it stays closed
    EXPECT_FALSE(PanelShown());

    PlayDay({2024, 5, 11, 8, 0, 0});  // the next day: the skin
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(ClaimableCard(), 1);
    // Exactly one of the two sets may be showing; the next line says which.
    EXPECT_FALSE(Card(1).SplSet->activeSelf() == Card(1).CoinSet->activeSelf());
    EXPECT_TRUE(Card(1).SplSet->activeSelf());
    Card(1).ClaimButton->Click();
    // One flag for each shop item, counted from 0. Item 0 is already owned, and the claim turns on
    // item 3.
    EXPECT_EQ(prefs::ShopKey("Skin").Get(), "10010000000");
    EXPECT_EQ(prefs::CurKey("Skin").Get(), 0);  // owned, not worn

    PlayDay({2024, 5, 12, 8, 0, 0});
    Card(2).ClaimButton->Click();
    PlayDay({2024, 5, 13, 8, 0, 0});  // a fossil part for the museum
    Card(3).ClaimButton->Click();
    EXPECT_EQ(prefs::FossilKey(6).Get(), "1000");
    // One more than the fossil's index: the part went to fossil 6 and 7 is stored.
    EXPECT_EQ(prefs::kLastFossil.Get(), 7);
    EXPECT_TRUE(Level().gameCanvas->NewFossil->activeSelf());
    EXPECT_EQ(prefs::kClaimed.Get(), 4);

    // The last login was on 13 May, so two days have passed and the streak falls back to 0. Cards
    // 0 to 3 were claimed in the first run and now show coins, while card 4 keeps its reward.
    PlayDay({2024, 5, 15, 8, 0, 0});  // a day missed: day 1 again
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(prefs::kDailyLogin.Get(), 0);
    EXPECT_EQ(ClaimableCard(), 0);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(PaysFallback(k)) << k;
    EXPECT_FALSE(PaysFallback(4));  // the vacuum was never given
    PlayDay({2024, 5, 16, 8, 0, 0});
    // Read after the restart, so that the difference is this claim alone. The skin flags checked
    // below must not change.
    const int before = Level().Coins();
    Card(1).ClaimButton->Click();  // the skin's day pays its coins this time
    EXPECT_EQ(Level().Coins(), before + 80);
    EXPECT_EQ(prefs::ShopKey("Skin").Get(), "10010000000");
}

TEST_F(DailyRewardTest, FromTheSecondWeekEveryCardPaysItsCoins) {
    // The day before the one played, so the login count goes on from 8 to 9 instead of starting
    // over.
    prefs::kLastPalyed.Set("9-5-2024 00:00:00");
    prefs::kDailyLogin.Set(8);
    PlayDay({2024, 5, 10, 9, 0, 0});
    ASSERT_EQ(prefs::kDailyLogin.Get(), 9);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(Card(k).DayText->text, "Day " + std::to_string(k + 8));
        EXPECT_TRUE(PaysFallback(k)) << k;
    }
    // Login 9 counts from 0, and 9 modulo 7 is card 2. In the second week that card shows day 2 +
    // 8 = 10, which is also what the claim stores.
    EXPECT_EQ(ClaimableCard(), 2);
    EXPECT_EQ(Card(2).shownDay(), 10);
    Card(2).ClaimButton->Click();
    EXPECT_EQ(prefs::kClaimed.Get(), 10);
}

TEST_F(DailyRewardTest, ShopItemsAndFossilPartsAreMarkedInTheirFlagTexts) {
    PlayDay({2024, 5, 10, 9, 0, 0});
    struct Case {
        RewardType type;
        const char* value;
        const char* key;
        const char* flags;
    };
    const Case cases[] = {
        {RewardType::Vechile, "2", "ShopVehicle", "10100000000"},
        {RewardType::Vacuum, "10", "ShopVacuum", "10000000001"},
        {RewardType::Fossil, "3-1", "Fossil3", "0100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Both marks have to be cleared, or the card would count as already claimed and Claim
        // would pay nothing.
        prefs::kRewardCollected.Set(0);  // a fresh first day each time
        prefs::kClaimed.Set(0);
        RewardSet& card = Card(0);
        card.authored = {c.type, c.value, "25"};
        // SetUp has to follow a change to authored, as it works out from it what the card will
        // give.
        card.SetUp();
        const int coins = Level().Coins();
        card.Claim();
        // Shop texts have eleven flags with item 0 already on, so vacuum 10 sets the last one. A
        // fossil has four flags that start empty, so "3-1" gives 0100.
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "-"), c.flags);
        // The reward itself was given, so the fallback of 25 must not be paid as well.
        EXPECT_EQ(Level().Coins(), coins);
    }
    // A value that cannot be given pays the fallback instead.
    prefs::kRewardCollected.Set(0);
    prefs::kClaimed.Set(0);
    // "3" names a fossil but no part of it, unlike "3-1".
    Card(0).authored = {RewardType::Fossil, "3", "25"};
    Card(0).SetUp();
    const int coins = Level().Coins();
    Card(0).Claim();
    EXPECT_EQ(Level().Coins(), coins + 25);
}

class DailyQuestResetTest : public test::GameTest {};

TEST_F(DailyQuestResetTest, AWatchedVideoDrawsFourNewQuestsAndACancelledOneKeepsThem) {
    StartOnPlanet();
    auto* quests = dynamic_cast<QuestManager*>(Core().questManager.component());
    ASSERT_NE(quests, nullptr);
    ResetDaily* reset = FindObjectOfType<ResetDaily>(true);
    ASSERT_NE(reset, nullptr);
    // Collected in a set, so a size of 4 also proves that no quest was drawn twice.
    auto titles = [quests] {
        std::set<std::string> out;
        for (const Quest& q : quests->dailyQuest.DailyActive) out.insert(q.title);
        return out;
    };
    const auto before = titles();
    ASSERT_EQ(before.size(), 4u);

    Ads().rewardedReady = true;
    reset->Use();
    // False ends the video as cancelled. The same button must work again afterwards, as the second
    // Use shows.
    ASSERT_TRUE(Ads().FinishRewarded(false));
    EXPECT_EQ(titles(), before);

    reset->Use();
    ASSERT_TRUE(Ads().FinishRewarded(true));
    const auto after = titles();
    ASSERT_EQ(after.size(), 4u);
    // The new draw may not bring back any of the four quests it replaces.
    for (const std::string& t : after) EXPECT_EQ(before.count(t), 0u) << t;
    for (const Ref<QuestItem>& row : reset->questItems)
        EXPECT_EQ(after.count(row->QuestText->text), 1u);
    // The file is read with no frame stepped and no shutdown in between, so the new draw must be
    // saved as part of the reward.
    EXPECT_NE(ReadWhole(folder() / QuestManager::kDailyFile).find(*after.begin()),
              std::string::npos);  // kept at once
}

}  // namespace
}  // namespace siphon
