#pragma once
// A hired worker: a navigation agent that walks to the free ore pieces lying
// on the ground, lets its stack's trigger take them, carries the stack to the
// selling station when it is full or nothing reachable is left, and waits at
// home (its parent's position) when there is nothing to do. Its body follows
// the agent with some smoothing, so rebuilt meshes and corners never jerk it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshPath.h"
#include "game/automation/WorkerStacker.h"
#include "game/selling/DropPoint.h"

namespace siphon {

class Animator;
class GameObject;

// The selling station finds the stack through the worker's body collider.
class Worker : public Behaviour, public IWorkerStack {
  public:
    enum class State { LookingForTarget = 0, Unloading = 1, Collecting = 2, Stationary = 3 };
    /// Which end of the list of free pieces the search starts from, so that two
    /// workers go for different pieces.
    enum class Type { First = 0, Last = 1 };

    static constexpr float kStuckCheck = 5.0f;   ///< s without progress that count as stuck
    static constexpr float kSettleDelay = 1.0f;  ///< s a stationary worker waits
    static constexpr float kMeshWait = 10.0f;    ///< s a new worker waits for its mesh
    static constexpr float kNearEnough = 0.5f;   ///< m from its destination a worker has arrived
    static constexpr float kBodyFollow = 10.0f;  ///< per s, share of the way the body catches up
    static constexpr float kReach =
        0.75f;  ///< m from a path's end where the stack still takes a piece
    static constexpr float kRetarget =
        0.5f;  ///< m a target may roll before the worker walks after it

    State state = State::LookingForTarget;
    Type type = Type::First;
    Ref<WorkerStacker> stacker;
    Ref<GameObject> Body;         ///< the visible body, following the agent
    Ref<Animator> Anim;           ///< gets "Speed"
    Ref<GameObject> UnloadPoint;  ///< inside the selling station's trigger volume
    Ref<GameObject> OresSet;      ///< the level's parent of the free pieces
    Ref<GameObject> target;       ///< the piece being fetched
    float delay = kSettleDelay;
    float ResetDelay = kStuckCheck;
    float LastDistance = 0.0f;

    /// A path from the agent to the target into the scratch path; true when it reaches it.
    bool CalculateNewPath();
    /// Sends the worker home to settle there.
    void SetStationary();
    NavMeshAgent* navAgent() const { return agent.Get(); }

    Transform* StackAnchor() override;
    void RemoveObj(int count) override;

    void Start() override;
    void Update() override;

  private:
    Task GoHomeFirst();
    void StateStep(float dt);
    void BodyStep(float dt);
    void LookForTarget();
    void GoUnload();
    void SetDestination(const GameObject* to);

    Ref<NavMeshAgent> agent;
    NavMeshPath path;
};

}  // namespace siphon
