#pragma once
// Recycles ore pieces by value: a sold piece is hidden and kept, and the next
// piece of that value reuses the oldest one, so steady play makes no new
// piece objects.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace siphon {

class GameObject;

class GemPool : public Behaviour {
  public:
    static constexpr int kValues = 13;
    static inline GemPool* Instance = nullptr;

    std::array<Template, kValues> GemBases;  ///< the piece of value k at index k - 1
    std::array<std::vector<Ref<GameObject>>, kValues> pools;  ///< idle pieces, oldest first

    /// A piece of value `cost` under `parent` at a world pose: the oldest idle
    /// one, or a new one. Null (logged) for a value outside 1..13.
    GameObject* GetFromPool(int cost, Transform* parent, Vec3 point, Quat rotation);
    /// Hides the piece under the pool until it is needed again.
    void AddToPool(int cost, GameObject* piece);
    int IdleCount(int cost) const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace siphon
