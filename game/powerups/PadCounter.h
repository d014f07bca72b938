#pragma once
// A pad's counter on the canvas, kept over the pad as the camera moves, so a
// player walking by sees how long the tool still cools down. Hidden while the
// pad is behind the camera, hidden or gone.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class Camera;
class GameObject;

class PadCounter : public Behaviour {
  public:
    Ref<GameObject> pad;  ///< followed
    Ref<Camera> cam;      ///< the level's camera
    float height = 2.3f;  ///< m above the pad

    void LateUpdate() override;
};

}  // namespace siphon
