/*
 * Checks how the pet list is read, then drives the pet station on a running planet. A pet put in a
 * slot shows up in three places that the tests compare: the bonus in the level's coefficients, the
 * model under the player's anchor and the index in the preferences. The fixture fills the
 * preferences before the test body runs, and a test that needs another value writes it before
 * StartOnPlanet. Slot 2 also has a timer, which is followed across a reload of the scene.
 */
#include <gtest/gtest.h>

#include "content/stations/PetStation.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/meta/PetController.h"
#include "game/meta/PetItem.h"
#include "game/player/PlayerCtrl.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::Frames;

TEST(PetList, BadEntriesAreLeftOut) {
    // Only A passes: B names a bonus that is not accepted, C gives its percentage as text, and the
    // last entry has no name.
    const auto pets = ReadPets(R"({"pets": [
        {"name": "A", "bonus": "Speed", "percent": 12.5},
        {"name": "B", "bonus": "Luck", "percent": 10},
        {"name": "C", "bonus": "Force", "percent": "many"},
        {"bonus": "Force", "percent": 5}]})");
    ASSERT_EQ(pets.size(), 1u);
    EXPECT_EQ(PetDescription(pets[0]), "12.5% bonus Speed");
    // The root has to be an object, so a bare array gives an empty list.
    EXPECT_TRUE(ReadPets("[]").empty());
}

// The real planet 1 with its station; pets are given to the player through the station.
class PetTest : public test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // Every fossil assembled, so any pet may be used, and five planets
        // open, so the station stands on planet 1.
        for (int k = 0; k < 6; ++k) prefs::FossilKey(k).Set("1111");
        prefs::kUnlockedLevel.Set(5);
    }
    // Searches on each call, because a pointer kept from before Reload would still mean the old
    // station.
    static PetController& Station() {
        PetController* s = FindObjectOfType<PetController>(true);
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // Turns a bonus and percentage into the index that SetPet1 and SetPet2 take, so the tests do
    // not depend on the order of the list. The exact comparison works because whole numbers such
    // as 5 and 10 have exact float values.
    static int PetOf(BonusType type, float percent) {
        const auto& pets = Station().petInfos;
        for (std::size_t k = 0; k < pets.size(); ++k)
            if (pets[k].bonusType == type && pets[k].bonusPercentage == percent)
                return static_cast<int>(k);
        ADD_FAILURE() << "no such pet in pets.json";
        return 0;
    }
    // An unset anchor gives -1, so it cannot pass for an anchor with no pets.
    static int PetsOnPlayer(const Ref<GameObject>& anchor) {
        return anchor ? anchor->transform().childCount() : -1;
    }
    /// Leaves the planet and comes back, as a restart would: the station is made anew.
    void Reload() {
        SceneManager::LoadScene(Core().CurLevel);
        app().StepFrames(Frames(0.5f));
    }
};

TEST_F(PetTest, ASlotsBonusFollowsItsPet) {
    StartOnPlanet();
    const int force10 = PetOf(BonusType::Force, 10.0f), speed5 = PetOf(BonusType::Speed, 5.0f);
    const int power = Level().DiggerPower;
    Station().SetPet1(force10);
    // Bonus is a factor that rests at 1: ten percent makes 1 + 10/100 = 1.1.
    EXPECT_FLOAT_EQ(Level().CoefData.P_VaccumPowerCoef.Bonus, 1.1f);
    // Equality passes too; the check only demands that a Force pet never lowers the digging power.
    EXPECT_GE(Level().DiggerPower, power);
    EXPECT_EQ(PetsOnPlayer(Level().player->Pet1Point), 1);

    Station().SetPet1(speed5);  // replacing takes the first pet's bonus off
    EXPECT_FLOAT_EQ(Level().CoefData.P_VaccumPowerCoef.Bonus, 1.0f);
    EXPECT_FLOAT_EQ(Level().CoefData.P_SpeedValueCoef.Bonus, 1.05f);
    EXPECT_EQ(PetsOnPlayer(Level().player->Pet1Point), 1);
    EXPECT_EQ(prefs::kPet1.Get(), speed5);

    Station().ClearPet1();
    EXPECT_FLOAT_EQ(Level().CoefData.P_SpeedValueCoef.Bonus, 1.0f);
    EXPECT_EQ(PetsOnPlayer(Level().player->Pet1Point), 0);
    EXPECT_EQ(prefs::kPet1.Get(), -1);
}

TEST_F(PetTest, SecondSlotRunsOutAcrossARestartAndTakesItsBonus) {
    StartOnPlanet();
    const int weight = PetOf(BonusType::Weight, 10.0f), force = PetOf(BonusType::Force, 10.0f);
    Station().SetPet1(force);
    Station().AdBuyClear();  // the "extraPet" video was watched
    Station().SetPet2(weight);
    EXPECT_FLOAT_EQ(Level().CoefData.P_StackerCountCoef.Bonus, 1.1f);
    app().StepFrames(Frames(2.0f));

    Reload();
    // Slot 2 starts with 180 seconds, and about two and a half have been stepped by now. The upper
    // bound of 179 rules out a timer that began again at 180 on loading.
    const float left = prefs::kPet2Timer.Get();
    EXPECT_GT(left, 170.0f);
    EXPECT_LT(left, 179.0f);
    EXPECT_EQ(Station().pet2Index(), weight);
    EXPECT_EQ(Station().pet1Index(), force);
    EXPECT_FLOAT_EQ(Level().CoefData.P_StackerCountCoef.Bonus, 1.1f);
    EXPECT_FLOAT_EQ(Level().CoefData.P_VaccumPowerCoef.Bonus, 1.1f);
    EXPECT_EQ(PetsOnPlayer(Level().player->Pet2Point), 1);
    // Pet2Ad is hidden while slot 2 holds a pet and shown again once the slot is empty.
    EXPECT_FALSE(Station().Pet2Ad->activeSelf());

    Station().pet2Timer = 1.0f;  // the rest of the three minutes
    app().StepFrames(Frames(1.5f));
    EXPECT_EQ(Station().pet2Index(), -1);
    EXPECT_FLOAT_EQ(Level().CoefData.P_StackerCountCoef.Bonus, 1.0f);
    EXPECT_FLOAT_EQ(Level().CoefData.P_VaccumPowerCoef.Bonus, 1.1f);  // slot 1 keeps its pet
    EXPECT_EQ(PetsOnPlayer(Level().player->Pet2Point), 0);
    EXPECT_TRUE(Station().Pet2Ad->activeSelf());
    EXPECT_EQ(prefs::kPet2Timer.Get(), 0.0f);

    Reload();  // closed stays closed
    EXPECT_EQ(Station().pet2Index(), -1);
    EXPECT_FALSE(Station().timerRunning());
}

TEST_F(PetTest, EntriesLockedUntilTheFossilIsAssembledAndNeverTwice) {
    prefs::FossilKey(1).Set("1110");  // all three parts found, not assembled
    StartOnPlanet();
    PetController& station = Station();
    station.UIPopUp->SetActive(true);
    PetItem* locked = nullptr;
    PetItem* first = nullptr;
    for (PetItem* item : FindObjectsOfType<PetItem>(true)) {
        // PetIndex tells which slot an entry fills and index which pet it stands for.
        if (item->PetIndex != 1) continue;
        if (item->index == 1) locked = item;
        if (item->index == 0) first = item;
    }
    ASSERT_NE(locked, nullptr);
    ASSERT_NE(first, nullptr);
    locked->Config();
    EXPECT_EQ(locked->NameText->text, "???");
    EXPECT_FALSE(locked->UseButton->interactable);
    // Calling Use directly goes past the disabled button, so the refusal has to come from Use
    // itself.
    locked->Use();
    EXPECT_EQ(station.pet1Index(), -1);

    first->Use();
    EXPECT_EQ(station.pet1Index(), 0);
    EXPECT_FALSE(first->UseButton->interactable);  // it is in a slot now
    // Slot 2 is opened first, so the attempt below fails because pet 0 already sits in slot 1.
    station.AdBuyClear();
    for (PetItem* item : FindObjectsOfType<PetItem>(true))
        if (item->PetIndex != 1 && item->index == 0) item->Use();
    EXPECT_EQ(station.pet2Index(), -1);
}

}  // namespace
}  // namespace siphon
