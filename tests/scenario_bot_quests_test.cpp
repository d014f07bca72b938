// Twenty game minutes of the bot from a fresh install claim quests through the
// panel, and a second start finds the claims, the coins and the progress.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "content/ContentAssets.h"
#include "content/stations/ShopStation.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/meta/QuestJson.h"
#include "game/meta/QuestManager.h"
#include "tests/bot_run_helpers.h"
#include "tests/engine/storage_temp_folder.h"

namespace siphon {
namespace {

// A file that cannot be opened gives an empty string here, with no error of its own.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Coins the bot spent at the shop: the price of every item it owns that cost coins.
int SpentAtTheShop() {
    // Without the catalog the total is 0, which only makes the caller's coin check stricter.
    const auto text = AssetText("shop.json");
    if (!text) return 0;
    const ShopCatalog catalog = ReadShopCatalog(*text);
    const char* kinds[] = {"Skin", "Vacuum", "Vehicle"};
    int spent = 0;
    // The index k pairs a name in kinds with the list at the same place in the catalog, so the two
    // orders must agree.
    for (int k = 0; k < 3; ++k) {
        // One character per catalog entry, '1' for owned. With owned "101" and costs 0, 50 and 80,
        // only the third item adds to the total, giving 80.
        const std::string owned = PlayerPrefs::GetString(std::string("Shop") + kinds[k], "");
        const auto& entries = catalog.kinds[k];
        for (std::size_t i = 0; i < entries.size() && i < owned.size(); ++i)
            if (owned[i] == '1' && entries[i].cost > 0) spent += entries[i].cost;
    }
    return spent;
}

// A quest counts as claimed once its goal is no longer active.
int Claimed(const std::vector<Quest>& quests) {
    int n = 0;
    for (const Quest& q : quests) n += !q.questGoal.isActive;
    return n;
}

TEST(BotQuestScenario, TwentyMinutesOfPlayClaimQuestsThatARestartKeeps) {
    TempDataFolder folder;
    DataFolder::SetOverride({});
    const auto run = [&](const char* bound) {
        return test::RunGame(std::string("--bot --log-level warn ") + bound, folder.Path(),
                             "/dev/null");
    };
    ASSERT_EQ(run("--minutes 20"), 0);
    const std::string daily = Read(folder / QuestManager::kDailyFile);
    const std::string life = Read(folder / QuestManager::kLifeTimeFile);
    const QuestListRead d = QuestListFromJson(daily, kDailyKey);
    const QuestListRead l = QuestListFromJson(life, kLifeTimeKey);
    ASSERT_TRUE(d.problem.empty() && l.problem.empty()) << d.problem << l.problem;
    const int claimed = Claimed(d.quests) + Claimed(l.quests);
    EXPECT_GE(claimed, 1);
    int paid = 0;
    // Sums the rewards of claimed quests only: claimed rewards of 10 and 25 beside an active one
    // of 50 give 35.
    for (const auto* list : {&d.quests, &l.quests})
        for (const Quest& q : *list) paid += q.questGoal.isActive ? 0 : q.goldReward;
    // The store must stay open until SpentAtTheShop has read the owned items from it, and it is
    // closed before the game starts again on the same folder.
    PlayerPrefs::Open(folder / "prefs.db");
    const int coins = PlayerPrefs::GetInt("Coins", 0);
    const int spent = SpentAtTheShop();
    PlayerPrefs::Close();
    // Purchases lower the balance, so they are added back: with 35 paid and 20 spent, 15 coins
    // left are enough. It is a lower bound, since coins from other sources may come on top.
    EXPECT_GE(coins + spent, paid)
        << "every claim paid its coins (" << spent << " spent at the shop)";

    // The same day again: the same quests come back with what was claimed.
    ASSERT_EQ(run("--frames 120"), 0);
    const QuestListRead d2 = QuestListFromJson(Read(folder / QuestManager::kDailyFile), kDailyKey);
    const QuestListRead l2 =
        QuestListFromJson(Read(folder / QuestManager::kLifeTimeFile), kLifeTimeKey);
    // Equal sizes come first because the loops below index both lists with one k.
    ASSERT_EQ(d2.quests.size(), d.quests.size());
    ASSERT_EQ(l2.quests.size(), l.quests.size());
    for (std::size_t k = 0; k < l.quests.size(); ++k) {
        EXPECT_EQ(l2.quests[k].title, l.quests[k].title);
        EXPECT_EQ(l2.quests[k].questGoal.isActive, l.quests[k].questGoal.isActive);
        // The second run also plays 120 frames, so the amount may grow but must not shrink.
        EXPECT_GE(l2.quests[k].questGoal.currentAmount, l.quests[k].questGoal.currentAmount);
    }
    for (std::size_t k = 0; k < d.quests.size(); ++k) {
        EXPECT_EQ(d2.quests[k].title, d.quests[k].title);
        EXPECT_EQ(d2.quests[k].questGoal.isActive, d.quests[k].questGoal.isActive);
    }
}

}  // namespace
}  // namespace siphon
