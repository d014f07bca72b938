// The planet's canvas at the phone sizes we ship for, portrait and landscape:
// computed from the layout rectangles, nothing of the HUD overlaps, every
// piece and popup lies on the screen, and the counters stay readable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/levels/ChunkManager.h"
#include "game/ui/GameCanvas.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::GameTest;

// Shown together while digging (some only at times, but any of them may be).
const char* const kHud[] = {
    "GamePanel/Coins",
    "GamePanel/Cash",
    "GamePanel/Planet",
    "GamePanel/ProgressBar",
    "GamePanel/Stack",
    "GamePanel/FullNotice/FullBanner",
    "GamePanel/UpgradeHighLight",
    "GamePanel/Buttons/SettingsButton",
    "GamePanel/Buttons/QuestButton",
    "GamePanel/Buttons/FreeCoinsButton",
    "GamePanel/Buttons/CashBonusButton",
    "GamePanel/Buttons/BombButton",
    "ShowcaseButton",
    "GamePanel/MagnetTimer",
    "GamePanel/StackerTimer",
    "GamePanel/SuckerTimer",
    "GamePanel/Coins/Gain",
    "GamePanel/Cash/Gain",
};
// One at a time over the HUD: they may cover each other, never the HUD.
const char* const kNotices[] = {"FirstStar", "SecondStar", "FossilFound",
                                "Crown",     "NoAds",      "PlanetComplete"};

struct Size {
    int width, height;
};

class LayoutTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        StartOnPlanet();
    }
    void TearDown() override {
        Screen::width = 540;
        Screen::height = 960;
        GameTest::TearDown();
    }
    Transform& Root() { return Level().gameCanvas->transform(); }
    Rect At(const std::string& path) {
        Transform* t = Root().Find(path);
        EXPECT_NE(t, nullptr) << path;
        auto* rect = t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
        return rect ? rect->ScreenRect() : Rect{};
    }
    static bool Overlap(const Rect& a, const Rect& b) { return !a.Intersect(b).Empty(); }
    static bool OnScreen(const Rect& r) {
        return r.min.x >= 0.0f && r.min.y >= 0.0f && r.max.x <= Screen::width &&
               r.max.y <= Screen::height;
    }
};

TEST_F(LayoutTest, NothingOverlapsAndEverythingFitsAtEverySize) {
    for (Size size : {Size{540, 960}, Size{1080, 1920}, Size{960, 540}}) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        Screen::width = size.width;
        Screen::height = size.height;

        std::vector<std::pair<std::string, Rect>> hud;
        for (const char* path : kHud) hud.emplace_back(path, At(path));
        for (std::size_t i = 0; i < hud.size(); ++i) {
            EXPECT_TRUE(OnScreen(hud[i].second)) << hud[i].first;
            for (std::size_t j = i + 1; j < hud.size(); ++j)
                EXPECT_FALSE(Overlap(hud[i].second, hud[j].second))
                    << hud[i].first << " and " << hud[j].first;
        }
        for (const char* notice : kNotices) {
            const Rect r = At(notice);
            EXPECT_TRUE(OnScreen(r)) << notice;
            for (const auto& [path, rect] : hud)
                EXPECT_FALSE(Overlap(r, rect)) << notice << " covers " << path;
        }

        // Readable counters, even on a landscape screen.
        EXPECT_GE(At("GamePanel/Coins").height(), 28.0f);
        EXPECT_GE(At("GamePanel/Cash").height(), 28.0f);

        // The popups fit, and the upgrade popup leaves the cash in sight.
        const Rect upgrades = At("UpgradePopup");
        EXPECT_TRUE(OnScreen(upgrades));
        EXPECT_FALSE(Overlap(upgrades, At("GamePanel/Cash")));
        EXPECT_TRUE(OnScreen(At("Settings/Panel")));
        EXPECT_TRUE(OnScreen(At("CoinPanel/Panel")));
        // The running bonus's timer takes the offer's place.
        const Rect offer = At("GamePanel/Buttons/CashBonusButton");
        const Rect timer = At("GamePanel/CashBonusTimer");
        EXPECT_EQ(timer.min, offer.min);
        EXPECT_EQ(timer.max, offer.max);
    }
}

TEST_F(LayoutTest, TheStarsSitInsideTheBarAndTheSettingsDrawOverTheButtons) {
    const Rect bar = At("GamePanel/ProgressBar");
    for (int k = 1; k <= 3; ++k) {
        const Rect star = At("GamePanel/ProgressBar/StarSlot" + std::to_string(k));
        EXPECT_GE(star.min.x, bar.min.x) << k;
        EXPECT_LE(star.max.x, bar.max.x) << k;
    }
    // Later siblings draw in front: the open settings hide the museum button.
    EXPECT_GT(Root().Find("Settings")->GetSiblingIndex(),
              Root().Find("ShowcaseButton")->GetSiblingIndex());
}

}  // namespace
}  // namespace siphon
