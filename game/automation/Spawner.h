#pragma once
// The auto-miner's unlock pad. While the player stands on it, it takes one
// cash a physics step, each unit flying off as a spark to the machine's spot,
// until its cost is paid; then the machine appears for good, on every planet
// that has one. A pad left half-paid starts again in the next level scene.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Color.h"
#include "game/levels/LevelParts.h"

namespace siphon {

class GameObject;
class Image;
class Text;

class Spawner : public Behaviour, public IAutoMinerPad {
  public:
    static constexpr Color kPaying{0.1f, 0.6f, 0.1f, 1.0f};
    static constexpr Color kIdle{0.45f, 0.45f, 0.45f, 1.0f};

    int Cost = 300;             ///< cash still to pay
    Ref<Text> EText;            ///< shows the cost left
    Ref<Image> square;          ///< green while paying, grey otherwise
    Template EnergyRocket;      ///< the spark one unit of cash makes
    Ref<GameObject> DropPoint;  ///< where the sparks fly
    Ref<GameObject> UnlockObj;  ///< the machine, hidden until paid for
    Ref<GameObject> Panel;  ///< the pad's label on the canvas, shown while the player stands on it

    /// Shows the machine and hides the pad.
    void Spawn() override;

    void Start() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

  private:
    void Paint(Color color);
};

}  // namespace siphon
