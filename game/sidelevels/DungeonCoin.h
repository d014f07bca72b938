#pragma once
// A coin lying in a dungeon. Bumped by the player it loses its body, flies
// to the coin counter on screen for a second and pays one coin; a second
// bump on the way pays nothing more.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace siphon {

class ChunkManager;
class RectTransform;

class DungeonCoin : public Behaviour {
  public:
    static constexpr float kCounterDepth = 18.0f;  ///< m into the screen the coin flies to

    Ref<GameObject> Effect;     ///< its glow, hidden once collected
    Ref<RectTransform> CoinUI;  ///< the coin counter on the level's canvas
    Ref<ChunkManager> level;    ///< whose coins it adds to

    bool collected() const { return collected_; }

    void OnCollisionEnter(const Collision& collision) override;
    /// The player picked it up (a bump, or its trigger when it has no body).
    void Collect();

  private:
    Task Fly();

    bool collected_ = false;
};

}  // namespace siphon
