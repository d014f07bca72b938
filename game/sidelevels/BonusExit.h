#pragma once
// The bonus level's exit pad. The level starts behind the loading cover,
// which lifts a second in; once every bank is being broken open, a guide line
// runs from the pad to the player and stays. Standing on the pad opens the
// exit popup; leaving hides the player, plays the pad's sequence with the
// camera on it, keeps the cash and coins earned and takes the player back to
// the current planet.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class Animation;
class CashObject;
class GameObject;
class LineRenderer;
class PlayerCamera;
class SideLevelExit;
class Text;

class BonusExit : public Behaviour {
  public:
    Ref<GameObject> UIPopUp;  ///< the exit popup
    Ref<GameObject> Player;   ///< the player character
    Ref<Animation> anim;      ///< the exit sequence
    Ref<PlayerCamera> playerCamera;
    Ref<GameObject> pad;      ///< where the camera looks during the exit sequence
    float EndSmooth = 5.0f;   ///< the camera's follow smoothing during the exit sequence
    Ref<GameObject> lineObj;  ///< the guide line's anchor, hidden until every bank is open
    Ref<LineRenderer> line;   ///< point 1 follows the player
    std::vector<Ref<CashObject>> banks;  ///< every bank of the level
    Ref<Text> goalText;     ///< the level's goal on the canvas; it turns to the exit with the line
    Ref<Text> bankCounter;  ///< "Banks 2/4" on the canvas (may be empty)
    Ref<SideLevelExit> exit;  ///< the way back to the planet
    float leaveDelay = 1.5f;  ///< s of exit sequence before the planet loads

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    /// The exit popup's control.
    void Exit();

    int banksOpen() const;
    bool exiting() const { return exiting_; }

  private:
    Ref<GameObject> body;
    bool exiting_ = false;
    int shownOpen_ = -1;
};

}  // namespace siphon
