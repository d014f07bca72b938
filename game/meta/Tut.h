#pragma once
// The first planet's tutorial. It shows a new player each station in turn by
// panning the camera to it: the selling station when the stack first fills,
// the upgrade station once everything is sold, the shop right after, and the
// rocket at the first star. A guide line on the ground leads from the selling
// station to the player while the stack is full (the first two times) and
// from the upgrade station while the upgrade marker is lit (the first time).
// It finishes for good ("Tut").
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class ChunkManager;
class GameCanvas;
class GameObject;
class LineRenderer;
class PlayerCamera;
class Stacker;

/// Runs a guide line from its own object to `to` over the ground.
void AimGuideLine(LineRenderer& line, const GameObject& to);
inline constexpr float kGuideStep = 1.0f;   ///< m between the bends of a guide line
inline constexpr int kGuideSegments = 24;   ///< a longer line bends less often
inline constexpr float kGuideLift = 0.25f;  ///< m over the soil or floor under it
inline constexpr float kGuideProbe =
    4.0f;  ///< m over and under the ends where ground is looked for

class Tut : public Behaviour {
  public:
    int state = 0;  ///< 0..8: waits on even steps, pans on odd ones
    Ref<PlayerCamera> camSet;
    Ref<GameObject> FullCanvas;  ///< the stack-full hint
    Ref<GameObject> Line;
    Ref<LineRenderer> lRenderer;
    Ref<GameObject> Line1;
    Ref<LineRenderer> l1Renderer;
    Ref<GameObject> camTarget;  ///< what the camera follows during a pan
    Ref<Stacker> stacker;
    Ref<GameObject> Converter, UpgradePnt, shop, Pad;  ///< the stations shown in turn
    Ref<GameObject> QuestButton, ShowcaseButton;
    Ref<GameObject> FossilHightLight;
    Ref<GameObject> upHl;  ///< the level's upgrade marker
    Ref<GameCanvas> canvas;
    Ref<GameObject> player;

    /// Pieces on the stack that start the first pan; a smaller stack starts it when full.
    static constexpr int kFirstPanPieces = 50;
    static constexpr float kWait = 1.0f;  ///< s before a pan and at its far end

    void Start() override;
    void Update() override;

    bool panning() const { return pan_.phase != Phase::Idle; }
    int fullHints() const { return cnt; }

  private:
    enum class Phase { Idle, Before, Out, Hold, Back };
    struct Pan {
        Phase phase = Phase::Idle;
        Ref<GameObject> to;
        Ref<GameObject> homeTarget, homeLook;
        float speed = 1.0f;
        float t = 0.0f;
        float wait = 0.0f;
        Vec3 start{0.0f};
    };
    void StartPan(const Ref<GameObject>& to, float speed);
    void StepPan(float dt);
    void EndPan();
    bool StackFull() const;
    int StackCount() const;

    Pan pan_;
    int cnt = 0;
    bool upLine = false;
};

}  // namespace siphon
