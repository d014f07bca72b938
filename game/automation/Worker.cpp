#include "game/automation/Worker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Animator.h"
#include "game/automation/WorkerStacker.h"

namespace siphon {

void Worker::Start() {
    agent = GetComponent<NavMeshAgent>();
    if (agent) agent->SetEnabled(true);
    StartCoroutine(GoHomeFirst());
}

Task Worker::GoHomeFirst() {
    // Whatever the scene started it with, a worker first goes home, once the mesh
    // is in under its feet; one that finds none by then says so as it sets off.
    co_await WaitForSeconds(1.0f);
    const float giveUpAt = Time::time + kMeshWait;
    co_await WaitUntil(
        [this, giveUpAt] { return !agent || agent->isOnNavMesh() || Time::time >= giveUpAt; });
    SetStationary();
}

void Worker::Update() {
    const float dt = Time::deltaTime;
    StateStep(dt);
    BodyStep(dt);
}

bool Worker::CalculateNewPath() {
    if (!agent || !target) return false;
    const Vec3 at = target->transform().position();
    if (!agent->CalculatePath(at, path)) return false;
    // The mesh keeps its distance from drops and walls, and a piece may lie on
    // the floor under soil: one further off the mesh than the stack reaches
    // would be walked to for ever.
    if (path.status != NavMeshPathStatus::Complete || path.corners.empty()) return false;
    return glm::distance(path.corners.back(), at) <= kReach;
}

Transform* Worker::StackAnchor() {
    return stacker ? &stacker->transform() : nullptr;
}

void Worker::RemoveObj(int count) {
    if (stacker) stacker->RemoveObj(count);
}

void Worker::SetDestination(const GameObject* to) {
    if (agent && to) agent->SetDestination(to->transform().position());
}

void Worker::SetStationary() {
    delay = kSettleDelay;
    target = nullptr;
    if (agent) {
        Transform* home = transform().parent();
        agent->SetDestination(home ? home->position() : transform().position());
    }
    state = State::Stationary;
}

void Worker::GoUnload() {
    target = nullptr;
    SetDestination(UnloadPoint.Get());
    state = State::Unloading;
}

void Worker::LookForTarget() {
    Transform* ores = OresSet ? &OresSet->transform() : nullptr;
    const int n = ores ? ores->childCount() : 0;
    const int step = type == Type::First ? 1 : -1;
    // One path test per free piece at most; the first reachable one wins.
    for (int index = type == Type::First ? 0 : n - 1; index >= 0 && index < n; index += step) {
        target = ores->GetChild(index)->gameObject();
        if (CalculateNewPath()) break;
        target = nullptr;
    }
    if (target) {
        SetDestination(target.Get());
        ResetDelay = kStuckCheck;
        state = State::Collecting;
        return;
    }
    if (!stacker || stacker->isEmpty())
        SetStationary();
    else
        GoUnload();
}

void Worker::StateStep(float dt) {
    // The mesh is built in the background when a planet opens: a worker makes
    // its plans once it stands on it, not before.
    if (agent && !agent->isOnNavMesh()) return;
    const float remaining = agent ? agent->remainingDistance() : 0.0f;
    switch (state) {
        case State::LookingForTarget:
            LookForTarget();
            break;
        case State::Collecting: {
            if (stacker && stacker->isFull()) {
                GoUnload();
                break;
            }
            GameObject* piece = target.Get();
            if (!piece || piece->destroyed() || !OresSet ||
                piece->transform().parent() != &OresSet->transform()) {
                state = State::LookingForTarget;  // a stack took it
                target = nullptr;
                break;
            }
            // Pieces roll on the dome: walk after one that has moved off.
            if (agent) {
                const Vec3 at = piece->transform().position();
                const Vec3 goal = agent->destination();
                if (glm::length(Vec2(at.x - goal.x, at.z - goal.z)) > kRetarget)
                    agent->SetDestination(at);
            }
            ResetDelay -= dt;
            if (ResetDelay < 0.0f) {
                if (remaining == LastDistance) {
                    if (!stacker || stacker->isEmpty())
                        SetStationary();
                    else
                        GoUnload();
                }
                ResetDelay = kStuckCheck;
                LastDistance = remaining;
            }
            break;
        }
        case State::Unloading:
            // The selling station empties the stack; then the worker looks for work again.
            if (!stacker || stacker->isEmpty()) state = State::Stationary;
            break;
        case State::Stationary:
            delay -= dt;
            if (delay < 0.0f && remaining < kNearEnough) {
                state = State::LookingForTarget;
                target = nullptr;
            }
            break;
    }
}

void Worker::BodyStep(float dt) {
    GameObject* body = Body.Get();
    if (!body) return;
    Transform& b = body->transform();
    const Transform& a = transform();
    const Vec3 gap = a.position() - b.position();
    if (Anim) Anim->SetFloat("Speed", 10.0f * glm::dot(gap, gap));
    const float t = std::clamp(kBodyFollow * dt, 0.0f, 1.0f);
    b.SetPositionAndRotation(glm::mix(b.position(), a.position(), t),
                             glm::slerp(b.rotation(), a.rotation(), t));
}

}  // namespace siphon
