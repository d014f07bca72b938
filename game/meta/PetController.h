#pragma once
// The pet station: a popup with two slots. The first is always open; the
// second opens for three minutes of play after a rewarded video. Each pet in
// a slot follows the player and adds its percentage to vacuum power, stack
// capacity or walking speed. The slots and the second slot's time left are
// kept in the preferences, so they outlive level changes and restarts.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/RewardGrants.h"
#include "game/meta/PetInfo.h"

namespace siphon {

class ChunkManager;
class GameObject;
class Image;
class PlayerCtrl;
class Text;

class PetController : public Behaviour, public IAdBuyClear {
  public:
    static constexpr float kSecondSlotTime = 180.0f;

    Ref<GameObject> UIPopUp;
    float pet2Timer = 0.0f;
    Ref<GameObject> Pet2Ad;
    Ref<GameObject> Pet2Button;
    Ref<GameObject> Pet1Set;
    Ref<GameObject> Pet2Set;
    Ref<Text> Pet1Name, Pet1Des, Pet2Name, Pet2Des;
    Ref<Image> Pet1Icon, Pet2Icon;
    Ref<Text> Pet2Time;  ///< the second slot's time left
    std::vector<PetInfo> petInfos;
    Ref<ChunkManager> level;  ///< formula records and the popup's game-panel buttons
    Ref<PlayerCtrl> player;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    void Close();

    void AdBuy();
    void AdBuyClear() override;
    void SetPet1(int index);
    void SetPet2(int index);
    void ClearPet1();
    void ClearPet2();
    void UpdateBonus(BonusType type, float value);
    bool isPet1(int value) const { return value != -1 && pet1 == value; }
    bool isPet2(int value) const { return value != -1 && pet2 == value; }
    /// Shows the list that fills slot 1 (true) or slot 2 (false).
    void ChooseFor(bool firstSlot);

    int pet1Index() const { return pet1; }
    int pet2Index() const { return pet2; }
    bool timerRunning() const { return timerRunning_; }

  private:
    struct Slot {
        int& pet;
        Ref<Text>& name;
        Ref<Text>& description;
        Ref<Image>& icon;
    };
    Slot SlotOf(bool first);
    bool Valid(int index) const;
    void Fill(bool first, int index);
    void Empty(bool first);
    void StartTimer(float seconds);
    void TimerEnded();
    void StoreTimer() const;

    int pet1 = -1;
    int pet2 = -1;
    bool timerRunning_ = false;
    bool quitting_ = false;
    float bonusForce = 0.0f, bonusSpeed = 0.0f, bonusWeight = 0.0f;
};

}  // namespace siphon
