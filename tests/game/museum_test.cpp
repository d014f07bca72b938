// The museum: the carousel's layout, opening and glide, swipes and keys, and
// the showcase over a real planet (pieces, silhouettes, assembly, the way back).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/core/PrefKeys.h"
#include "game/meta/MuseumMenu.h"
#include "game/meta/MuseumShowcase.h"
#include "game/meta/PetItem.h"
#include "game/player/PlayerCtrl.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/SwipeDetector.h"
#include "tests/engine/ui_test_helpers.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::Frames;

class MuseumTest : public test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        platform_ = app().AddService(std::make_unique<test::FakePlatform>());
    }
    void Frame(std::function<void()> feed) {
        platform_->feed = std::move(feed);
        app().StepFrames(1);
    }
    /// A carousel of `count` bare items, awake.
    Menu* Carousel(int count, float spacing = 1.0f) {
        World::BuildScope scope;
        GameObject* node = GameObject::Create("Carousel");
        auto* menu = node->AddComponent<Menu>();
        menu->distanceBetweenMenus = spacing;
        for (int k = 0; k < count; ++k)
            menu->menuItems.emplace_back(GameObject::Create("Item" + std::to_string(k)));
        return menu;
    }
    test::FakePlatform* platform_ = nullptr;
};

TEST_F(MuseumTest, ItemsStandByTheirOffsetFromTheCentre) {
    Menu* menu = Carousel(5);
    struct Case {
        float offset, x, z, turn;
    };
    const Case cases[] =
        {
            {0.0f, 0.0f, -0.5f, 0.0f},      {0.5f, 0.5f, -0.25f, 25.0f},
            {-0.5f, -0.5f, -0.25f, -25.0f}, {1.0f, 1.0f, 0.0f, 50.0f},
            {2.5f, 2.0f, 0.0f, 50.0f},  // pressed together beyond the neighbours
            {-2.5f, -2.0f, 0.0f, -50.0f},
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        const MenuItemPose pose = menu->Place(c.offset);
        EXPECT_NEAR(pose.x, c.x, 1e-5f);
        EXPECT_NEAR(pose.z, c.z, 1e-5f);
        EXPECT_NEAR(pose.turn, c.turn, 1e-4f);
    }
}

TEST_F(MuseumTest, SpacingIsCutToHalfUnits) {
    const std::pair<float, float> cases[] = {{1.3f, 1.0f}, {1.75f, 1.5f}, {2.0f, 2.0f}};
    for (auto [given, used] : cases) {
        SCOPED_TRACE(given);
        EXPECT_FLOAT_EQ(Carousel(3, given)->distanceBetweenMenus, used);
    }
}

TEST_F(MuseumTest, OpensOnTheFossilFoundLastAndStepsFromThere) {
    Menu* fresh = Carousel(5);  // nothing found yet: the first item
    EXPECT_EQ(fresh->startingMenuItem, 1);
    EXPECT_FLOAT_EQ(fresh->currentMenuPosition(), 1.0f);

    prefs::kLastFossil.Set(9);  // beyond the items: the last one
    Menu* menu = Carousel(5);
    EXPECT_EQ(menu->startingMenuItem, 5);
    EXPECT_EQ(menu->CurrentIndex, 4);
    app().StepFrames(1);
    EXPECT_NEAR(menu->menuItems[4]->transform().localPosition().x, 0.0f, 1e-5f);

    menu->LockToTarget(1);  // one to the left of the opened item
    EXPECT_EQ(menu->CurrentIndex, 3);
    app().StepFrames(Frames(0.25f));
    const float midway = menu->currentMenuPosition();
    EXPECT_GT(midway, 4.0f);
    EXPECT_LT(midway, 4.5f);  // easing out: most of the way after half the time
    menu->CurrentIndex = 0;
    app().StepFrames(1);
    menu->LockToClosest();  // mid-glide the nearest item is the one it glides to
    EXPECT_EQ(menu->CurrentIndex, 3);
    app().StepFrames(Frames(0.55f));
    EXPECT_FLOAT_EQ(menu->currentMenuPosition(), 4.0f);
    EXPECT_NEAR(menu->menuItems[3]->transform().localPosition().x, 0.0f, 1e-5f);

    for (int k = 0; k < 6; ++k) menu->LockToTarget(1);  // stops at the first item
    EXPECT_EQ(menu->CurrentIndex, 0);
    app().StepFrames(Frames(0.6f));
    EXPECT_FLOAT_EQ(menu->currentMenuPosition(), 1.0f);
    menu->LockToTarget(-1);
    menu->LockToTarget(-1);
    EXPECT_EQ(menu->CurrentIndex, 2);
}

TEST_F(MuseumTest, SwipesStepOneItemPerThresholdOfSidewaysTravel) {
    prefs::kLastFossil.Set(3);
    Menu* menu = Carousel(5);
    auto* swipes = menu->gameObject()->AddComponent<SwipeDetector>();
    swipes->menu = menu;
    const Vec2 at{300.0f, 500.0f};
    Frame([=] { Input::FeedTouchDown(0, at); });
    Frame([=] { Input::FeedTouchMove(0, at + Vec2(15.0f, 0.0f)); });
    EXPECT_EQ(menu->CurrentIndex, 2);  // not far enough yet
    Frame([=] { Input::FeedTouchMove(0, at + Vec2(25.0f, 0.0f)); });
    EXPECT_EQ(menu->CurrentIndex, 1);  // to the right: the previous item
    Frame([=] { Input::FeedTouchMove(0, at + Vec2(30.0f, 60.0f)); });
    EXPECT_EQ(menu->CurrentIndex, 1);  // mostly up: nothing
    Frame([=] { Input::FeedTouchMove(0, at + Vec2(-30.0f, 65.0f)); });
    EXPECT_EQ(menu->CurrentIndex, 2);  // back to the left: the next item
    Frame([=] { Input::FeedTouchUp(0, at + Vec2(-55.0f, 65.0f)); });
    EXPECT_EQ(menu->CurrentIndex, 3);
}

// The real museum over planet 1.
class ShowcaseTest : public MuseumTest {
  protected:
    void OpenMuseum() {
        StartOnPlanet();
        Core().LoadShowcase();
        app().StepFrames(Frames(0.5f));
        ASSERT_NE(Museum(), nullptr);
    }
    static Showcase* Museum() { return FindObjectOfType<Showcase>(); }
    static const MuseumItem& Item(int fossil) {
        return Museum()->menu->menuItems2[static_cast<std::size_t>(fossil)];
    }
    static bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
};

TEST_F(ShowcaseTest, ShowsFoundPiecesAndSilhouettesAndOffersOnlyCompleteFossils) {
    prefs::kTut.Set(1);
    prefs::FossilKey(0).Set("1010");
    prefs::FossilKey(1).Set("1110");
    prefs::FossilKey(2).Set("1111");
    prefs::kLastFossil.Set(1);
    OpenMuseum();
    EXPECT_EQ(Analytics().Count("museumVisit"), 1);
    EXPECT_FALSE(Level().gameCanvas->GamePanel->activeSelf());
    EXPECT_EQ(Museum()->currentFossil(), 0);

    const MuseumItem& partial = Item(0);
    EXPECT_TRUE(Shown(partial.pieces[0]));
    EXPECT_FALSE(Shown(partial.pieces[1]));
    EXPECT_TRUE(Shown(partial.pieces[2]));
    EXPECT_FALSE(Shown(partial.silhouettes[0]));
    EXPECT_TRUE(Shown(partial.silhouettes[1]));
    EXPECT_FALSE(Shown(partial.mainBody));
    EXPECT_FALSE(Shown(Museum()->unlockButton));

    const MuseumItem& whole = Item(2);
    EXPECT_TRUE(Shown(whole.mainBody));
    for (int p = 0; p < 3; ++p) {
        EXPECT_FALSE(Shown(whole.pieces[static_cast<std::size_t>(p)]));
        EXPECT_FALSE(Shown(whole.silhouettes[static_cast<std::size_t>(p)]));
    }

    // D turns to the next fossil, complete but not assembled; A back again.
    Frame([] { Input::FeedKey(KeyCode::D, true); });
    Frame([] { Input::FeedKey(KeyCode::D, false); });
    EXPECT_EQ(Museum()->currentFossil(), 1);
    EXPECT_TRUE(Shown(Museum()->unlockButton));
    Frame([] { Input::FeedKey(KeyCode::D, true); });
    Frame([] { Input::FeedKey(KeyCode::D, false); });
    EXPECT_EQ(Museum()->currentFossil(), 2);
    EXPECT_FALSE(Shown(Museum()->unlockButton));  // assembled already
    Frame([] { Input::FeedKey(KeyCode::A, true); });
    EXPECT_EQ(Museum()->currentFossil(), 1);
    EXPECT_TRUE(Shown(Museum()->unlockButton));
}

TEST_F(ShowcaseTest, AssemblingPaysOnceAndUnlocksThePetOfTheSameIndex) {
    prefs::kTut.Set(1);
    prefs::FossilKey(1).Set("1110");
    prefs::kLastFossil.Set(2);
    OpenMuseum();
    EXPECT_FALSE(PetOwned(1));
    const int coins = Level().Coins();
    ASSERT_TRUE(Shown(Museum()->unlockButton));
    ASSERT_TRUE(Museum()->unlockButton->GetComponent<Button>()->Click());
    EXPECT_EQ(Level().Coins(), coins + 20);
    EXPECT_EQ(prefs::kCoins.Get(), coins + 20);
    EXPECT_EQ(prefs::FossilKey(1).Get(), "1111");
    EXPECT_TRUE(PetOwned(1));
    EXPECT_FALSE(PetOwned(0));  // no pet comes without its fossil
    EXPECT_TRUE(Shown(Item(1).mainBody));
    EXPECT_FALSE(Shown(Item(1).pieces[0]));
    EXPECT_FALSE(Shown(Museum()->unlockButton));
    Museum()->Unlock();  // a second press pays nothing
    EXPECT_EQ(Level().Coins(), coins + 20);

    // A fossil with a part missing is never assembled, whatever calls it.
    prefs::FossilKey(3).Set("1100");
    Museum()->CheckUnlockable(3);
    EXPECT_FALSE(Shown(Museum()->unlockButton));
    Museum()->Unlock();
    EXPECT_EQ(prefs::FossilKey(3).Get(), "1100");
    EXPECT_EQ(Level().Coins(), coins + 20);
}

TEST_F(ShowcaseTest, TheMuseumButtonOpensItAndBackReturnsToThePlanet) {
    prefs::kTut.Set(1);
    StartOnPlanet();
    GameCanvas& canvas = *Level().gameCanvas;
    canvas.ShowFossilFound();
    ASSERT_TRUE(canvas.ShowcaseButton->GetComponent<Button>()->Click());
    app().StepFrames(Frames(0.5f));
    ASSERT_NE(Museum(), nullptr);
    EXPECT_FALSE(canvas.NewFossil->activeSelf());  // the find is seen
    EXPECT_FALSE(Level().player->canMove);         // A and D turn the carousel, not the player
    Core().LoadShowcase();                         // a second press opens no second museum
    app().StepFrames(2);
    EXPECT_EQ(FindObjectsOfType<Showcase>().size(), 1u);

    Museum()->Back();
    app().StepFrames(2);
    EXPECT_EQ(Museum(), nullptr);
    EXPECT_TRUE(canvas.GamePanel->activeSelf());
    EXPECT_TRUE(Level().player->canMove);
    EXPECT_NE(ChunkManager::Instance(), nullptr);  // the planet plays on
}

}  // namespace
}  // namespace siphon
