// The counters on a real planet: a gain rolls up to the exact amount with a
// "+N" of what the wallet got, a spend shows at once, and a pickup at the
// conveyor flies its bills into the counter and pops exactly what they paid.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/core/ShortNumber.h"
#include "game/core/Tags.h"
#include "game/player/PlayerCtrl.h"
#include "game/selling/Gears.h"
#include "game/ui/CounterFlight.h"
#include "game/ui/CounterRoll.h"
#include "game/ui/GameCanvas.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::Frames;

// The helpers go through Level(), so they can be used only once SetUp has started a planet.
class CounterRollTest : public test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        StartOnPlanet();
    }
    static GameCanvas& Canvas() { return *Level().gameCanvas; }
    static CounterRoll& CashRoll() { return *Canvas().cashRoll; }
    static std::string Plus(int n) {
        std::string text = "+";
        text += ShortNumber(n);
        return text;
    }
};

TEST_F(CounterRollTest, AGainRollsUpToTheExactAmountAndPopsWhatTheWalletGot) {
    // A single gain, a burst whose pop must read +18 and not the last +3, a large gain, and 999
    // then 1, which together reach four digits.
    const std::vector<std::vector<int>> cases = {{7}, {5, 5, 5, 3}, {1234567}, {999, 1}};
    for (const std::vector<int>& gains : cases) {
        SCOPED_TRACE(testing::Message() << gains.size() << " gains from " << gains[0]);
        // Read again for each case, since the wallet keeps what the earlier cases paid in.
        const int before = Level().Cash();
        for (int gain : gains) {
            Level().UpdateCash(gain);
            app().StepFrames(1);
        }
        const int got = Level().Cash() - before;
        EXPECT_EQ(got, std::accumulate(gains.begin(), gains.end(), 0));
        EXPECT_EQ(CashRoll().popAmount(), got);
        EXPECT_EQ(CashRoll().pop->text, Plus(got));
        EXPECT_TRUE(CashRoll().pop->gameObject()->activeSelf());
        // Only 1234567 gets here; 999 and 1 make exactly 1000. Smaller gains are not required to
        // be still rolling after one frame.
        if (got > 1000) {
            EXPECT_LT(CashRoll().shown(), Level().Cash()) << "a big gain is seen rolling in";
        }
        app().StepFrames(Frames(CashRoll().rollSeconds));
        EXPECT_EQ(CashRoll().shown(), Level().Cash());
        EXPECT_EQ(Canvas().CashText->text, ShortNumber(Level().Cash()));
        // Waiting until the pop has gone also separates the cases: a gain that arrived while it
        // was showing would be added to the old amount.
        app().StepFrames(Frames(CashRoll().popSeconds));
        EXPECT_FALSE(CashRoll().pop->gameObject()->activeSelf()) << "the next burst pops afresh";
    }
}

TEST_F(CounterRollTest, ASpendShowsAtOnceWithoutAPop) {
    Level().UpdateCash(500);
    // Lets the roll and pop of the 500 run out, so that what is seen next comes from the spend
    // alone.
    app().StepFrames(Frames(2.0f));
    Level().UpdateCash(-120);
    // No frame is stepped after the spend, so UpdateCash itself has to change the text.
    EXPECT_EQ(Canvas().CashText->text, ShortNumber(Level().Cash()));
    EXPECT_FALSE(CashRoll().pop->gameObject()->activeSelf());
}

TEST_F(CounterRollTest, APickupAtTheConveyorPopsWhatItsBillsPaid) {
    Gears* gears = FindObjectOfType<Gears>();
    ASSERT_NE(gears, nullptr);
    const int before = Level().Cash();
    gears->Spawn(503);  // a hundred bills and a short one
    for (int i = 0; i < Frames(3.0f); ++i) app().StepFrames(1);
    // The whole pile must be at rest before the pickup, or the single pop checked below could miss
    // bills still on their way.
    ASSERT_EQ(gears->queued(), 0);
    ASSERT_EQ(gears->resting(), gears->onConveyor());

    Collider* body = nullptr;
    for (Collider* c : FindObjectsOfType<Collider>())
        if (IsPlayer(c)) body = c;
    ASSERT_NE(body, nullptr);
    // The trigger is called by hand with the player's own collider, which spares the test walking
    // him to the conveyor.
    gears->OnTriggerEnter(body);
    app().StepFrames(1);
    // The bills leave the pile as the canvas's bills, curving into the counter.
    CounterFlight* flight = FindObjectOfType<CounterFlight>();
    ASSERT_NE(flight, nullptr);
    EXPECT_GT(flight->flying(), 0);
    EXPECT_LE(flight->flying(), CounterFlight::kMaxFlying);
    // The time limit turns a bill that never arrives into a failed assertion below instead of an
    // endless loop.
    for (int i = 0; i < Frames(5.0f) && (gears->onConveyor() + gears->flying() > 0); ++i)
        app().StepFrames(1);
    ASSERT_EQ(gears->onConveyor() + gears->flying(), 0);
    // The short bill pays only its 3: with 101 bills at a full 5 each this would be 505.
    EXPECT_EQ(Level().Cash() - before, 503);
    EXPECT_EQ(CashRoll().popAmount(), 503) << "one pop for the whole pickup";
    app().StepFrames(2);
    EXPECT_EQ(flight->flying(), 0) << "each landed as it paid";
    app().StepFrames(Frames(CashRoll().rollSeconds));
    EXPECT_EQ(Canvas().CashText->text, ShortNumber(Level().Cash()));
}

}  // namespace
}  // namespace siphon
