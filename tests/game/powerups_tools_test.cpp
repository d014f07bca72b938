// The black hole, the jetpack and the drone on the real planet scene, and
// every tool's state through a save and a revisit.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/ore/Ore.h"
#include "game/ore/Stacker.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerCtrl.h"
#include "game/powerups/BlackHole.h"
#include "game/powerups/Drone.h"
#include "game/powerups/ExtraDynamite.h"
#include "game/powerups/JetPack.h"
#include "game/terrain/Digger.h"
#include "tests/game/save_test_helpers.h"

namespace siphon::test {
namespace {

// Counts the units sold into the conveyor, then hands them on.
struct SoldUnits : Behaviour, ICashConveyor {
    // The conveyor this one stands in for. The test sets it before any sale; while it is empty,
    // Spawn still counts the units but passes nothing on.
    Link<ICashConveyor> real;
    int units = 0;
    int calls = 0;
    void Spawn(int u) override {
        units += u;
        ++calls;
        if (auto* r = real.Get()) r->Spawn(u);
    }
};

// Runs on the real planet scene with physics added as a service. The static helpers fetch their
// object anew on each call instead of keeping a pointer, so they also work after Revisit has
// loaded the scene again.
class ToolsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        app().AddService(std::make_unique<PhysicsWorld>());
    }
    static Stacker& Stack() { return *dynamic_cast<Stacker*>(Level().stacker.component()); }
    static PlayerCtrl& Player() { return *Level().player; }
    template <class T>
    static T* Only(bool includeInactive = false) {
        // Null means none as well as more than one, so a test that asserts a non-null result also
        // proves the scene holds exactly one T. Pass true for an object that may be inactive, such
        // as the black-hole pad on planet 1.
        std::vector<T*> all = FindObjectsOfType<T>(includeInactive);
        return all.size() == 1 ? all[0] : nullptr;
    }
    static void FillStack(int pieces, int cost) {
        for (int k = 0; k < pieces; ++k) Stack().SpawnInStack(cost);
    }
    void Revisit() {
        // Capturing starts before the load so that a message logged during LoadScene itself is not
        // missed. The loop then steps single frames, for half a second at most, and stops at the
        // first one that has the message.
        LogCapture log;
        SceneManager::LoadScene(1);
        for (int f = 0; f < Frames(0.5f) && !log.Contains("Load complete"); ++f)
            app().StepFrames(1);
        ASSERT_TRUE(log.Contains("Load complete"));
    }
};

TEST_F(ToolsTest, TheBlackHoleSwallowsTheStackForCashAndEndsAfter15Seconds) {
    StartOnPlanet();
    BlackHoleTrigger* pad = Only<BlackHoleTrigger>(true);
    ASSERT_NE(pad, nullptr);
    EXPECT_FALSE(pad->gameObject()->activeSelf()) << "hidden on planet 1 for the tutorials";
    pad->gameObject()->SetActive(true);
    app().StepFrames(1);
    BlackHoleManager& tool = *pad->blackHoleManager;
    // Four pieces worth 3 each give the 12 that is the least the hole must pay out below.
    FillStack(4, 3);
    // The hole also swallows landed pieces around the player: each pays its own value.
    std::vector<std::pair<Ref<GameObject>, int>> pieces;
    // The cost is copied while the piece exists, because a swallowed piece is gone and cannot be
    // asked. Its Ref then tests false, which is how the sum below tells swallowed pieces from
    // those still lying around.
    for (Ore* piece : FindObjectsOfType<Ore>())
        pieces.emplace_back(piece->gameObject(), piece->Cost);
    const int cash = Level().Cash();
    Ref<Digger> normal = Player().digger;

    pad->UseCleared();
    EXPECT_EQ(prefs::kFree.Get(), "0000010000");
    EXPECT_TRUE(tool.on());
    EXPECT_NE(Player().digger, normal) << "the black-hole vacuum digs meanwhile";
    EXPECT_TRUE(tool.BlackHole->activeInHierarchy());
    app().StepFrames(Frames(1.5f));
    int swallowed = 0;
    for (const auto& [piece, cost] : pieces) swallowed += piece ? 0 : cost;
    EXPECT_GE(swallowed, 12) << "the four carried pieces at least";
    EXPECT_EQ(Level().Cash(), cash + swallowed) << "each swallowed piece pays its value at once";
    EXPECT_TRUE(Stack().isEmpty());

    // Together with the 1.5 s above, the next wait brings the run to 15.1 s, just past its end.
    // Had this call restarted the timer, only 13.6 s would have passed by then and the tool would
    // still be on.
    tool.Use();  // while it runs: nothing
    app().StepFrames(Frames(13.6f));
    EXPECT_FALSE(tool.on());
    EXPECT_LE(tool.UIFill1->fillAmount, 0.0f) << "no second run still counting";
    EXPECT_EQ(Player().digger, normal);
    EXPECT_FALSE(tool.BlackHole->activeInHierarchy());
    EXPECT_FALSE(pad->isReady()) << "a second of cool-down after the tool";
    app().StepFrames(Frames(1.1f));
    EXPECT_TRUE(pad->isReady());
    EXPECT_EQ(pad->Counter->text, "READY");
}

TEST_F(ToolsTest, TheJetpackDigsFiveTimesAsHardUpThereAndFliesFromTheFirstHeight) {
    StartOnPlanet();
    // Pins the digger power to 3, so that five times as hard is exactly 15 in flight and 3 is the
    // value to come back to.
    Level().CoefData.P_VaccumPowerCoef = CoefSet{0.0f, 0.0f, 3.0f, 1.0f, 1.0f};
    Level().RefreshCoefValue();
    JetPackTrigger* pad = Only<JetPackTrigger>();
    ASSERT_NE(pad, nullptr);
    JetPackManager& tool = *pad->jetPackManager;
    GameObject& decoy = *Player().PlayerDecoy;
    // Read before take-off, since both flights are measured against this first height.
    const float ground = decoy.transform().position().y;

    pad->UseCleared();
    EXPECT_EQ(prefs::kFree.Get(), "0000100000");
    EXPECT_FLOAT_EQ(Level().DiggerPower, 15.0f);
    app().StepFrames(Frames(5.0f));
    EXPECT_NEAR(decoy.transform().position().y, ground + JetPackManager::kRise, 0.05f);
    EXPECT_FLOAT_EQ(Level().DiggerPower, 15.0f);
    // 18 s after the start the flight must be over, with the power and gravity both restored.
    app().StepFrames(Frames(13.0f));
    EXPECT_FALSE(tool.on());
    EXPECT_FLOAT_EQ(Level().DiggerPower, 3.0f);
    EXPECT_TRUE(Player().rb->useGravity());

    // Standing higher now, the second flight still rises from the first height.
    app().StepFrames(Frames(1.5f));
    Vec3 p = decoy.transform().position();
    // Raised by 2, the decoy would end 2 too high if the flight started from where it stands now,
    // far outside the tolerance of 0.05.
    decoy.transform().SetPosition(p + Vec3(0.0f, 2.0f, 0.0f));
    tool.Use();
    app().StepFrames(Frames(5.0f));
    EXPECT_NEAR(decoy.transform().position().y, tool.groundHeight() + JetPackManager::kRise, 0.05f);
    EXPECT_NEAR(tool.groundHeight(), ground, 1e-4f);
}

TEST_F(ToolsTest, TheDroneSellsNinePiecesInFiveFramesAndHandsTheCameraBack) {
    StartOnPlanet();
    Drone* drone = Only<Drone>();
    ASSERT_NE(drone, nullptr);
    auto* sold = GameObject::Create("SoldUnits")->AddComponent<SoldUnits>();
    // The old conveyor must be stored before the level's link is replaced. In the other order the
    // counter would hold itself as the real one, and Spawn would call itself without end.
    sold->real = Level().gears;
    Level().gears = sold;
    FillStack(9, 2);
    Ref<GameObject> playerTarget = drone->camera->target;

    std::vector<int> left;
    // The first two pieces leave within this call, so the first count is already 7. Each frame
    // then takes two more, and the last takes the single piece left: 7, 5, 3, 1, 0.
    drone->UseCleared();
    left.push_back(Stack().count());
    EXPECT_FALSE(Player().canMove);
    // The size limit ends the loop if the stack never empties; the comparison below then fails
    // instead of the test hanging.
    while (!Stack().isEmpty() && left.size() < 10) {
        app().StepFrames(1);
        left.push_back(Stack().count());
    }
    EXPECT_EQ(left, (std::vector<int>{7, 5, 3, 1, 0}));
    app().StepFrames(Frames(0.5f));
    EXPECT_EQ(sold->units, 18) << "each piece is sold as it reaches the drone";
    EXPECT_EQ(drone->camera->target, drone->LookTarget) << "the camera follows the drone";

    // The camera is the player's again before the player may move.
    bool handedBack = false;
    // Steps one frame at a time and stops at the first frame in which the player may move, so the
    // camera is checked in that very frame. A longer step could hide a camera that comes back too
    // late.
    for (int f = 0; f < Frames(4.0f) && !Player().canMove; ++f) app().StepFrames(1);
    ASSERT_TRUE(Player().canMove);
    handedBack = drone->camera->target == playerTarget;
    EXPECT_TRUE(handedBack);
    EXPECT_TRUE(drone->busy());

    // Away, the pad offers nothing; landed, it is free for the rest of the visit.
    drone->OnTriggerEnter(Player().PlayerDecoy->GetComponent<Collider>());
    EXPECT_FALSE(drone->UIPopUp->activeSelf());
    app().StepFrames(Frames(12.0f));
    EXPECT_TRUE(drone->active());
    // The handler is called directly with the decoy's collider, so the pad's answer does not
    // depend on walking the player into it.
    drone->OnTriggerEnter(Player().PlayerDecoy->GetComponent<Collider>());
    EXPECT_TRUE(drone->UIPopUp->activeSelf());
    EXPECT_TRUE(drone->Free->activeSelf());
}

TEST_F(ToolsTest, AnEmptyStackSendsTheDroneOffAtOnce) {
    StartOnPlanet();
    Drone* drone = Only<Drone>();
    ASSERT_NE(drone, nullptr);
    const Vec3 home = drone->Body->transform().position();
    // No frame is stepped after this call, so the lift has to happen inside it.
    drone->UseCleared();
    EXPECT_GT(drone->Body->transform().position().y, home.y) << "lift-off in the grant's frame";
}

TEST_F(ToolsTest, EveryToolsCoolDownSurvivesARevisit) {
    StartOnPlanet();
    // Three different values, so that cool-downs swapped between tools in the save would show.
    Only<BlackHoleTrigger>(true)->blackHoleManager->SetCoolDown(75.5f);
    Only<JetPackTrigger>()->jetPackManager->SetCoolDown(40.0f);
    Only<ExtraDynamiteTrigger>()->extraDynamiteManager->SetCoolDown(30.0f);
    Level().AddBomb();
    app().SetFocus(false);
    app().SetFocus(true);
    const SaveData saved = Saver().Collect();
    EXPECT_NEAR(saved.BlackholeCooldown, 75.5f, 0.05f);
    EXPECT_NEAR(saved.JetpackCooldown, 40.0f, 0.05f);
    EXPECT_NEAR(saved.ExtraDynamiteCooldown, 30.0f, 0.05f);

    Revisit();
    Only<BlackHoleTrigger>(true)->gameObject()->SetActive(true);  // as the tutorial reveals it
    app().StepFrames(1);
    // The counter drops fractions: a little under 40 s reads 0:39. The extra half second in 75.5
    // keeps this one at 1:15 although some time has passed.
    EXPECT_EQ(Only<BlackHoleTrigger>(true)->Counter->text, "1:15");
    EXPECT_EQ(Only<JetPackTrigger>()->Counter->text, "0:39");
    EXPECT_EQ(Only<ExtraDynamiteTrigger>()->Counter->text, "0:29");
    EXPECT_FALSE(Only<JetPackTrigger>()->isReady());
    EXPECT_EQ(Level().GetBombs(), 1);
}

// A cool-down ending between two frames stops at zero: a negative one would
// make the next save a file the planet refuses to restore.
TEST_F(ToolsTest, ACoolDownEndsAtZeroAndTheNextSaveRestores) {
    StartOnPlanet();
    Only<JetPackTrigger>()->jetPackManager->SetCoolDown(0.01f);
    app().StepFrames(3);
    EXPECT_TRUE(Only<JetPackTrigger>()->isReady());
    const SaveData saved = Saver().Collect();
    // Compared exactly, without a tolerance, because even a tiny negative rest would be wrong
    // here.
    EXPECT_EQ(saved.JetpackCooldown, 0.0f);
    app().SetFocus(false);
    app().SetFocus(true);
    LogCapture log;
    Revisit();
    EXPECT_FALSE(log.Contains(".bad")) << "the planet file was set aside";
}

}  // namespace
}  // namespace siphon::test
