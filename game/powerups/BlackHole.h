#pragma once
// The black hole: for 15 s the player's vacuum is swapped for the black-hole
// vacuum, the hole shows above the character, the stack throws every piece it
// carries or touches into it, and each swallowed piece pays its value at once.
// Its pad offers it (free the first time, then for a video) and cools down
// for a second after each use; the cool-down left is kept in the planet file.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/levels/LevelParts.h"
#include "game/powerups/ToolManager.h"
#include "game/powerups/ToolPad.h"

namespace siphon {

class ChunkManager;
class GameObject;
class Image;
class ParticleSystem;
class PlayerCtrl;
class Stacker;

class BlackHoleManager : public ToolManager, public IBlackHoleManager {
  public:
    static constexpr float kDuration = 15.0f;    ///< s the tool runs
    static constexpr float kPadCoolDown = 1.0f;  ///< s after the tool ends

    Ref<GameObject> BlackHole;  ///< shown while the tool runs
    Ref<GameObject> UISet;      ///< the on-screen timer
    Ref<Image> UIFill1;
    Ref<Image> UIFill2;
    Ref<PlayerCtrl> player;
    Ref<GameObject> Digger1;      ///< the normal vacuum
    Ref<GameObject> Digger2;      ///< the black-hole vacuum
    Ref<GameObject> StacticBody;  ///< the vacuum's look, hidden while the tool runs
    Ref<ParticleSystem> CashEffect;
    Ref<ChunkManager> level;  ///< set by the scene builder
    Ref<Stacker> stacker;     ///< set by the scene builder

    /// Starts the tool unless it runs.
    void Use();
    void Pulled(int cost) override;
    bool on() const { return isOn; }

    void Update() override;

  private:
    Task Effect();
    void SwapVacuum(bool blackHole);

    bool isOn = false;
};

class BlackHoleTrigger : public ToolPad {
  public:
    Ref<BlackHoleManager> blackHoleManager;  ///< set by the scene builder

    int FreeIndex() const override;
    const char* Location() const override { return "blackholeUsed"; }

  protected:
    ToolManager* manager() const override { return blackHoleManager.Get(); }
    void Grant() override;
};

}  // namespace siphon
