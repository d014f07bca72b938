#pragma once
// Recycles cash-bill objects: the buried cash objects and the selling
// station's conveyor take bills from here and give them back, so a big sale
// makes no steady stream of new objects.
#include <deque>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace siphon {

class GameObject;

class CashPool : public Behaviour {
  public:
    /// The one of the running scene, for tools, tests and the bot; parts are handed theirs.
    static CashPool* Instance() { return instance_; }

    Template CashPrefab;  ///< the bill

    /// A bill under `parent`: the oldest idle one (its local position as it
    /// was), or a new one when none is idle. Null (logged) without a template.
    Transform* GetFromPool(Transform* parent);
    /// Hides the bill under the pool until it is needed again.
    void AddToPool(GameObject* go);
    int IdleCount() const;

    void Awake() override;
    void OnDestroy() override;

  private:
    std::deque<Ref<GameObject>> pool;  ///< hidden bills, first in first out
    static inline CashPool* instance_ = nullptr;
};

}  // namespace siphon
