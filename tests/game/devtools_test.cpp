/*
 * Checks the developer tools: a tap code that opens the debug panel, the panel's cheat buttons,
 * the formula table, the mark for saved play mode changes and the mouse axis lookup. The plain
 * tests build one object or formula set and call it directly. The fixture tests run inside the
 * app: they create objects or start on a planet, step frames where needed, and read what the
 * scene, the core and the stored prefs hold. Settings such as devPanel or a stored level therefore
 * go in before StartOnPlanet.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/TunedAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/devtools/DebugCalls.h"
#include "game/devtools/DebugUnlocker.h"
#include "game/devtools/FormulaTester.h"
#include "game/devtools/Helper.h"
#include "game/devtools/SavePlayModeChanges.h"
#include "game/sidelevels/DropManager.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::Frames;
using test::GameTest;

// CurStr is a sliding window as long as UnlockStr: once it is full, a new tap pushes the oldest
// one out. With an eight-character code, ten taps lose their first two, while a shorter run is
// kept whole. None of the kept strings equals the code, so Check must stay false.
TEST(DebugUnlockerTest, KeepsTheLastTapsAsLongAsTheCode) {
    struct Case {
        std::string taps;
        std::string kept;
    };
    const std::vector<Case> cases = {
        {"010", "010"},
        {"1111100000", "11100000"},  // ten taps: the last eight
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        DebugUnlocker u;
        u.UnlockStr = "01101001";
        for (char t : c.taps) t == '0' ? u.PointZero() : u.PointOne();
        EXPECT_EQ(u.CurStr, c.kept);
        EXPECT_FALSE(u.Check());
    }
}

// The window slides over the seven taps as 1100, 1001, 0011 and 0110, so the code matches on the
// last tap alone and the stray taps before it need no reset.
TEST(DebugUnlockerTest, TheCodeAfterStrayTapsOpensOnce) {
    DebugUnlocker u;
    u.UnlockStr = "0110";
    int opened = 0;
    u.unlocked.AddListener([&] { ++opened; });
    for (char t : std::string("1100110")) t == '0' ? u.PointZero() : u.PointOne();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(u.CurStr.empty());  // a new code starts from scratch
}

class FormulaTesterTest : public GameTest {};

// With MaxIndex 1 the loop from x = 1 has no step, yet the old text must still give way to an
// empty one. MaxIndex 4 gives lines for x = 1, 2 and 3, each closed by a line break; the bound
// itself is left out.
TEST_F(FormulaTesterTest, WritesOneLinePerLevelIntoEachChildAndNothingForMaxIndexOne) {
    for (int maxIndex : {1, 4}) {
        SCOPED_TRACE(maxIndex);
        GameObject* node = GameObject::Create("Formulas");
        std::vector<Text*> labels;
        // Children are matched to formulas by position, so there is one child per column, in
        // FormulaColumns() order.
        for (std::size_t k = 0; k < FormulaColumns().size(); ++k) {
            GameObject* child = GameObject::Create("Column", &node->transform());
            labels.push_back(child->AddComponent<Text>());
            labels.back()->text = "old";
        }
        auto* tester = node->AddComponent<FormulaTester>();
        tester->gameCoef = TunedGameCoef();
        tester->MaxIndex = maxIndex;
        app().StepFrames(1);
        for (std::size_t k = 0; k < labels.size(); ++k) {
            std::string expected;
            for (int x = 1; x < maxIndex; ++x)
                expected += FormulaValueText(TunedGameCoef(), FormulaColumns()[k], x) + "\n";
            EXPECT_EQ(labels[k]->text, expected) << FormulaColumns()[k].name;
        }
        Destroy(node);
        app().StepFrames(1);
    }
}

// The two P_ columns go through a rounding step, while the gem speed prints the raw value: at x =
// 3 that is 5.5 - 1.5 = 4.00, where a Bonus of 3 would have made it 12.00.
TEST(FormulaValueTextTest, RoundsAsTheCallersDoAndPrintsTheSpeedWithTwoDecimals) {
    GameCoef coef = GameCoef::Fallback();
    coef.P_VaccumCostCoef = {0.0f, 0.0f, 149.0f, 0.0f, 1.0f};    // (149 + 1) / 100 -> 2 x 100
    coef.P_StackerCountCoef = {0.0f, 0.0f, 26.0f, 0.0f, 1.0f};   // 26 / 10 -> 3 x 10
    coef.AM_GemProdSpeedCoef = {0.0f, -0.5f, 5.5f, 0.0f, 3.0f};  // raw: no bonus, 5.5 - 0.5 x
    // Returns a copy of the named column. An unknown name is recorded as a failure and the first
    // column is handed back, because a fatal assertion cannot be used in a function that returns a
    // value.
    auto column = [](const char* name) {
        for (const FormulaColumn& c : FormulaColumns())
            if (std::string(c.name) == name) return c;
        ADD_FAILURE() << name;
        return FormulaColumns()[0];
    };
    EXPECT_EQ(FormulaValueText(coef, column("P_VaccumCostCoef"), 1), "200");
    EXPECT_EQ(FormulaValueText(coef, column("P_StackerCountCoef"), 1), "30");
    EXPECT_EQ(FormulaValueText(coef, column("AM_GemProdSpeedCoef"), 3), "4.00");
}

class DebugPanelTest : public GameTest {
  protected:
    // The path is relative to DebugCanvas, and inactive objects are found too, which the check of
    // the hidden DevButton relies on. A missing canvas or path marks the test as failed and gives
    // null, but does not stop it.
    Button* PanelButton(const std::string& path) {
        GameObject* canvas = GameObject::Find("DebugCanvas");
        EXPECT_NE(canvas, nullptr);
        Transform* t = canvas ? canvas->transform().Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject()->GetComponent<Button>() : nullptr;
    }
};

TEST_F(DebugPanelTest, ButtonsPayIntoTheLevelAndUnlockThePlanets) {
    StartOnPlanet();
    Button* dev = PanelButton("DevButton");
    ASSERT_NE(dev, nullptr);
    EXPECT_FALSE(dev->gameObject()->activeSelf());  // no --dev: hidden
    // Both amounts are compared with where the level started, so the exact sums below also show
    // that no row pays twice.
    const int cash = Level().Cash(), coins = Level().Coins();
    ASSERT_TRUE(PanelButton("DebugPanel/Box/Cheat1"));
    GameObject::Find("DebugCanvas")->transform().Find("DebugPanel")->gameObject()->SetActive(true);
    app().StepFrames(1);
    for (const char* row : {"Cheat0", "Cheat1", "Cheat2", "Cheat3", "Cheat4"})
        EXPECT_TRUE(PanelButton(std::string("DebugPanel/Box/") + row)->Click()) << row;
    EXPECT_EQ(Level().Cash(), cash + DebugCalls::kCash + 1000000);
    EXPECT_EQ(Level().Coins(), coins + DebugCalls::kCoins + 5000);
    // The unlock has to reach the running core as well as the stored pref.
    EXPECT_EQ(Core().UnlockedLevel, DebugCalls::kUnlockedLevel);
    EXPECT_EQ(prefs::kUnlockedLevel.Get(), DebugCalls::kUnlockedLevel);
}

TEST_F(DebugPanelTest, TheDropLevelButtonLeavesForTheDropLevel) {
    // Before the first star the rocket stays and the player comes back here;
    // once the road is open the rocket takes the player on as a watched video would.
    struct Case {
        int unlocked, planetAfter;
    };
    for (Case c : {Case{1, 1}, Case{2, 2}}) {
        SCOPED_TRACE("unlocked " + std::to_string(c.unlocked));
        // The stored level is written before the planet starts, so that the run begins with it.
        prefs::kUnlockedLevel.Set(c.unlocked);
        StartOnPlanet();
        GameObject::Find("DebugCanvas")
            ->transform()
            .Find("DebugPanel")
            ->gameObject()
            ->SetActive(true);
        app().StepFrames(1);
        Button* drop = PanelButton("DebugPanel/Box/Cheat5");
        ASSERT_NE(drop, nullptr);
        ASSERT_TRUE(drop->Click());
        drop->Click();  // a second press changes nothing
        app().StepFrames(Frames(4.0f));
        EXPECT_NE(DropManager::Instance(), nullptr) << "the drop level did not load";
        EXPECT_EQ(Core().CurLevel, c.planetAfter);
        // The test framework sets the fixture up once per test, not per case, so the loop renews
        // it by hand. The last SetUp is paired with the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(DebugPanelTest, ADevRunShowsThePanelsButtonAndItOpensThePanel) {
    // The flag has to be set before StartOnPlanet; without it the same button starts hidden.
    devPanel = true;
    StartOnPlanet();
    Button* dev = PanelButton("DevButton");
    ASSERT_NE(dev, nullptr);
    EXPECT_TRUE(dev->gameObject()->activeSelf());
    ASSERT_TRUE(dev->Click());
    EXPECT_TRUE(GameObject::Find("DebugCanvas")
                    ->transform()
                    .Find("DebugPanel")
                    ->gameObject()
                    ->activeSelf());
}

TEST_F(DebugPanelTest, TheTapCodeShowsThePanel) {
    StartOnPlanet();
    auto* unlocker = GameObject::Find("DebugCanvas")->GetComponent<DebugUnlocker>();
    ASSERT_NE(unlocker, nullptr);
    Button* zero = PanelButton("TapZero");
    Button* one = PanelButton("TapOne");
    // Plays back the code the scene itself holds, so this test keeps working when that code is
    // changed.
    for (char t : unlocker->UnlockStr) (t == '0' ? zero : one)->Click();
    EXPECT_TRUE(PanelButton("DevButton")->gameObject()->activeSelf());
    EXPECT_TRUE(GameObject::Find("DebugCanvas")
                    ->transform()
                    .Find("DebugPanel")
                    ->gameObject()
                    ->activeSelf());
}

// No planet is started here, so there is no level to pay into. Both calls must leave the stored
// level at 1 and log one message apiece.
TEST_F(DebugPanelTest, WithoutALevelTheButtonsOnlySaySo) {
    auto* calls = GameObject::Create("Panel")->AddComponent<DebugCalls>();
    LogCapture log;
    calls->UnlockLevels();
    calls->AddCash();
    EXPECT_EQ(prefs::kUnlockedLevel.Get(), 1);
    EXPECT_EQ(log.Count("Debug Events can not be used in current level"), 2);
}

}  // namespace
}  // namespace siphon

namespace siphon {
namespace {

class SavePlayModeChangesTest : public GameTest {};

// The mark under test sits on the leaf. It looks up for another enabled mark and down, through
// more than one generation, for static objects; either one makes it invalid, and so does being
// disabled itself.
TEST_F(SavePlayModeChangesTest, AMarkIsValidAloneOverMovableObjectsOnly) {
    // root (mark?) / middle / leaf (mark) / below / deep
    struct Case {
        const char* what;
        bool rootMark;
        bool rootMarkEnabled;
        bool leafEnabled;
        bool deepStatic;
        bool aboveStatic;  ///< static scenery above the mark does not matter
        bool valid;
    };
    const std::vector<Case> cases = {
        {"alone", false, false, true, false, false, true},
        {"under an enabled mark", true, true, true, false, false, false},
        {"under a disabled mark", true, false, true, false, false, true},
        {"over a static object two levels down", false, false, true, true, false, false},
        {"under static scenery", false, false, true, false, true, true},
        {"disabled itself", false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* root = GameObject::Create("Root");
        GameObject* middle = GameObject::Create("Middle", &root->transform());
        GameObject* leaf = GameObject::Create("Leaf", &middle->transform());
        GameObject* below = GameObject::Create("Below", &leaf->transform());
        GameObject* deep = GameObject::Create("Deep", &below->transform());
        // A movable second child: the search below the mark must not settle for this branch and
        // miss the static object in the other one.
        GameObject::Create("Side", &leaf->transform());
        if (c.rootMark) root->AddComponent<SavePlayModeChanges>()->SetEnabled(c.rootMarkEnabled);
        middle->isStatic = c.aboveStatic;
        deep->isStatic = c.deepStatic;
        auto* mark = leaf->AddComponent<SavePlayModeChanges>();
        mark->SetEnabled(c.leafEnabled);
        EXPECT_EQ(mark->IsValid(), c.valid);
        // The old tree goes before the next case builds one under the same names.
        Destroy(root);
        app().StepFrames(1);
    }
}

}  // namespace
}  // namespace siphon

namespace siphon {
namespace {

// The second move is 30 to the right of the first and 20 lower in y, so the two axes get opposite
// signs and a mix-up between them would show. A value outside the enum reads as 0.
TEST(HelperTest, ReadsEachMouseAxisOnItsOwn) {
    Input::Reset();
    Input::BeginFrame();
    Input::FeedMouseMove({100.0f, 100.0f});
    Input::BeginFrame();
    Input::FeedMouseMove({130.0f, 80.0f});
    EXPECT_FLOAT_EQ(Helper::GetMouseAxis(MouseAxis::x), Input::GetAxis("Mouse X"));
    EXPECT_FLOAT_EQ(Helper::GetMouseAxis(MouseAxis::y), Input::GetAxis("Mouse Y"));
    EXPECT_GT(Helper::GetMouseAxis(MouseAxis::x), 0.0f);
    EXPECT_LT(Helper::GetMouseAxis(MouseAxis::y), 0.0f);
    EXPECT_EQ(Helper::GetMouseAxis(static_cast<MouseAxis>(7)), 0.0f);
    // Input is shared static state; clearing it keeps this movement out of later tests.
    Input::Reset();
}

}  // namespace
}  // namespace siphon
