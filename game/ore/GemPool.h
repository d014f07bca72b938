#pragma once
// Recycles ore pieces by value: a sold piece is hidden and kept, and the next
// piece of that value reuses the oldest one, so steady play makes no new
// piece objects. Every piece it hands out knows its pool, and through it the
// parent that loose pieces rest under.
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
    /// The one of the running scene, for tools, tests and the bot; parts are handed theirs.
    static GemPool* Instance() { return instance_; }

    std::array<Template, kValues> GemBases;  ///< the piece of value k at index k - 1
    std::array<std::vector<Ref<GameObject>>, kValues> pools;  ///< idle pieces, oldest first
    Ref<GameObject> OresSet;  ///< parent of the loose pieces; the scene builder sets it

    /// Makes `piece` (and every piece under it) one of this pool's, so it comes back here.
    void Adopt(GameObject* piece);

    /// A piece of value `cost` under `parent` at a world pose: the oldest idle
    /// one, or a new one. Null (logged) for a value outside 1..13.
    GameObject* GetFromPool(int cost, Transform* parent, Vec3 point, Quat rotation);
    /// Hides the piece under the pool until it is needed again.
    void AddToPool(int cost, GameObject* piece);
    int IdleCount(int cost) const;

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline GemPool* instance_ = nullptr;
};

}  // namespace siphon
