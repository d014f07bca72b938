#pragma once
// The jetpack: the player's body rises 5 m over a second, stays up for 15 s
// with the jetpack vacuum digging five times as hard, and comes down again
// over a second. The ground height is taken at the first flight of the level
// and reused after. Its pad offers it as the black hole's does; the cool-down
// left is kept in the planet file. JetpackGround keeps a marker on the soil
// under the jetpack.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/powerups/ToolManager.h"
#include "game/powerups/ToolPad.h"

namespace siphon {

class ChunkManager;
class GameObject;
class Image;
class PlayerCtrl;
class Rigidbody;
class Stacker;
class Transform;

class JetPackManager : public ToolManager {
  public:
    static constexpr float kRise = 5.0f;         ///< m above the ground height
    static constexpr float kHold = 15.0f;        ///< s up
    static constexpr float kPowerFactor = 5.0f;  ///< digging power while up
    static constexpr float kPadCoolDown = 1.0f;  ///< s after landing

    Ref<GameObject> Decoy;  ///< the player's physics body
    Ref<Rigidbody> DecoyRb;
    Ref<GameObject> JetPack;  ///< the model, shown while the tool runs
    Ref<GameObject> UISet;    ///< the on-screen timer, shown while up
    Ref<Image> UIFill1;
    Ref<Image> UIFill2;
    Ref<PlayerCtrl> player;
    Ref<GameObject> Digger1;      ///< the normal vacuum
    Ref<GameObject> Digger2;      ///< the jetpack vacuum
    Ref<GameObject> StacticBody;  ///< the vacuum's look, hidden while the tool runs
    Ref<ChunkManager> level;      ///< set by the scene builder
    Ref<Stacker> stacker;         ///< set by the scene builder

    /// Starts a flight unless one runs.
    void Use();
    bool on() const { return isOn; }
    float groundHeight() const { return initHeight; }

    void Update() override;

  private:
    Task Effect();
    void SetHeight(float t);
    float FormulaPower() const;

    float initHeight = 0.0f;
    bool isOn = false;
};

class JetPackTrigger : public ToolPad {
  public:
    Ref<JetPackManager> jetPackManager;  ///< set by the scene builder

    int FreeIndex() const override;
    const char* Location() const override { return "jetpackUsed"; }

  protected:
    ToolManager* manager() const override { return jetPackManager.Get(); }
    void Grant() override;
};

class JetpackGround : public Behaviour {
  public:
    static constexpr float kReach = 50.0f;  ///< m the ray looks down

    Ref<GameObject> JetPack;  ///< followed from above
    unsigned layer = 0;       ///< mask of the ground

    void Update() override;
};

}  // namespace siphon
