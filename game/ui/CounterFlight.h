#pragma once
// Bills flying into the cash counter: each leaves the point on the screen
// where the conveyor's bill was and curves into the counter, landing just
// as the conveyor pays it, so the counter rolls up as the bills arrive. The
// flying bills are kept and reused.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/ui/CanvasParts.h"

namespace siphon {

class GameObject;
class RectTransform;

class CounterFlight : public Behaviour, public ICashFlight {
  public:
    static constexpr int kMaxFlying = 60;  ///< more at once would only hide the counter

    Template bill;              ///< a bill on the canvas, with a RectTransform
    Ref<RectTransform> target;  ///< the cash counter
    float bend = 0.3f;          ///< sideways swing of a path, as a share of its length

    bool BillFlies(Vec2 fromPixel, float seconds) override;
    int flying() const { return static_cast<int>(flights_.size()); }

    void Update() override;

  private:
    struct Flight {
        Ref<GameObject> bill;
        Vec2 from{0.0f};
        Vec2 swing{0.0f};  ///< the path's middle point sits this far off the straight line
        float age = 0.0f;
        float length = 0.6f;
    };
    GameObject* TakeBill();

    std::vector<Flight> flights_;
    std::vector<Ref<GameObject>> idle_;
};

}  // namespace siphon
