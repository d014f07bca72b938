#pragma once
// The first seconds of a first run: a hand swipes over "drag to move" until
// the player walks for the first time. Once the player has moved it never
// shows again ("MoveHint" in the preferences).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class GameObject;
class PlayerCtrl;
class RectTransform;

class MoveHint : public Behaviour {
  public:
    Ref<GameObject> Hint;     ///< the whole hint: hand and words
    Ref<RectTransform> Hand;  ///< swipes side to side
    Ref<PlayerCtrl> player;

    void Start() override;
    void Update() override;

  private:
    void Finish();
    float time_ = 0.0f;
};

}  // namespace siphon
