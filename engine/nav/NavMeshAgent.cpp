/*
 * Walks an object along a Detour path corridor, one step per Update. Sync runs first in Update,
 * SetDestination and CalculatePath: it finds the agent's place again when the world's revision
 * changed or something else moved the transform, and plans a walk in progress anew. PlanPath fills
 * the corridor, RefreshCorners derives the corners and the remaining length from it, and Update
 * turns that length into a speed and a step. position_ is the agent's point on the mesh; WritePose
 * copies it to the transform and notes the result in seenPose_, which is how the agent tells its
 * own moves from others'.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavWorld.h"

namespace siphon {
namespace {

// Longer than any path the mesh hands out.
constexpr int kCorridorPolys = 2048;
constexpr float kArrived = 1e-3f;        // m; closer than this is there
constexpr float kMovedByOthers = 1e-3f;  // m the transform may drift before it counts as moved

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    // A quaternion and its negative are the same rotation, hence fabs; the min keeps rounding
    // above 1 from making acos return NaN.
    float cosHalf = std::min(1.0f, std::fabs(glm::dot(from, to)));
    float angle = 2.0f * std::acos(cosHalf) * kRad2Deg;
    // This also catches an angle of 0, which would otherwise be divided by below. For 90 degrees
    // to turn and 12 allowed, the slerp goes 12/90 of the way.
    if (angle <= maxDegrees) return to;
    return glm::normalize(glm::slerp(from, to, maxDegrees / angle));
}

/// The point `distance` m along the polyline from `start` through `corners`,
/// measured across the ground: the mesh moves agents over its surface, so a
/// corner a little above or below must not eat the step (agents crawled there).
Vec3 PointAlong(Vec3 start, const std::vector<Vec3>& corners, float distance) {
    Vec3 p = start;
    // Corner 0 is the agent's own position, so walking starts at corner 1. From (0,0,0) through
    // (3,0,0) to (3,0,4), a distance of 5 uses up 3 on the first leg and 2 of 4 on the second,
    // ending at (3,0,2).
    for (size_t i = 1; i < corners.size(); ++i) {
        Vec3 segment = corners[i] - p;
        float length = glm::length(Vec2(segment.x, segment.z));
        if (length >= distance) return length > 0.0f ? p + segment * (distance / length) : p;
        distance -= length;
        p = corners[i];
    }
    return p;
}

}  // namespace

NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<dtPathCorridor>()) {
    corridor_->init(kCorridorPolys);
}

// Defined here because the unique_ptr needs the complete dtPathCorridor, which the header only
// declares.
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
    NavWorld::Get().AddAgent();
    revision_ = 0;  // find the mesh again on first use
}

void NavMeshAgent::OnDisable() {
    NavWorld::Get().RemoveAgent();
    // Has to come before placed_ is cleared: ResetPath shortens the corridor only while the agent
    // is placed.
    ResetPath();
    placed_ = false;
    mesh_ = nullptr;
    velocity_ = Vec3(0.0f);
    currentSpeed_ = 0.0f;
}

Vec3 NavMeshAgent::Extents() const {
    // These are half sizes: radius 0.5 searches 1 m to each side. The lower bounds keep the box
    // usable for tiny or zero sizes, and fmax picks them for NaN too.
    float across = std::fmax(2.0f * radius, 0.3f);
    return {across, std::fmax(height, 0.5f), across};
}

Vec3 NavMeshAgent::Ground() const {
    return transform().position() - kUp * baseOffset;
}

bool NavMeshAgent::Refuse(const char* what) {
    // One warning per loss of the mesh: warned_ stays set until Place succeeds, so repeated calls
    // do not flood the log.
    if (!warned_)
        Log::Warn("NavMeshAgent on '{}' is not on a navigation mesh; {} refused", name(), what);
    warned_ = true;
    return false;
}

bool NavMeshAgent::Place(Vec3 position) {
    NavLocation found = NavWorld::Get().FindNearest(position, Extents());
    // Nothing has been changed at this point, so a failed Place leaves the agent as it was.
    if (!found) return false;
    mesh_ = found.mesh;
    position_ = found.point;
    corridor_->reset(found.ref, &position_.x);
    placed_ = true;
    warned_ = false;
    // A time step of 0 moves the object without turning it.
    WritePose(0.0f);
    return true;
}

bool NavMeshAgent::Sync() {
    NavWorld& world = NavWorld::Get();
    bool movedByOthers = glm::distance(transform().position(), seenPose_) > kMovedByOthers;
    // An agent that found no mesh also returns here, so it searches again only after the world
    // changes or the object is moved.
    if (revision_ == world.revision() && !movedByOthers) return placed_;
    revision_ = world.revision();
    // After a rebuild the agent stands where it was; after an outside move, where it was put.
    Vec3 from = placed_ && !movedByOthers ? position_ : Ground();
    if (!Place(from)) {
        // Keeps an earlier resume_ as well: on a second failed try hasPath_ is already false, and
        // the walk would be forgotten.
        resume_ = resume_ || hasPath_;
        placed_ = false;
        // After a revision change the old pointer may no longer be valid, so it must not be kept.
        mesh_ = nullptr;
        hasPath_ = false;
        corners_.clear();
        remaining_ = 0.0f;
        velocity_ = Vec3(0.0f);
        currentSpeed_ = 0.0f;
        seenPose_ = transform().position();
        return false;
    }
    if (hasPath_ || resume_) PlanPath();
    resume_ = false;
    return true;
}

bool NavMeshAgent::PlanPath() {
    std::vector<dtPolyRef> polys;
    Vec3 end;
    status_ =
        mesh_->FindPath(corridor_->getFirstPoly(), position_, destination_, Extents(), polys, end);
    // FindPath leaves polys empty when the path is invalid, so polys.front() below depends on this
    // return.
    if (status_ == NavMeshPathStatus::Invalid) {
        hasPath_ = false;
        corners_.clear();
        remaining_ = 0.0f;
        return false;
    }
    // reset sets the corridor's position and setCorridor its target and polygons, so both calls
    // are needed, in this order.
    corridor_->reset(polys.front(), &position_.x);
    corridor_->setCorridor(&end.x, polys.data(), static_cast<int>(polys.size()));
    hasPath_ = true;
    RefreshCorners();
    return true;
}

void NavMeshAgent::RefreshCorners() {
    // The corridor's target, not destination_, is the real end: on a partial path it lies short of
    // the point asked for.
    const float* t = corridor_->getTarget();
    Vec3 target(t[0], t[1], t[2]);
    mesh_->StraightPath(position_, target, corridor_->getPath(), corridor_->getPathCount(),
                        corners_);
    if (corners_.empty()) {
        remaining_ = glm::distance(position_, target);
        return;
    }
    remaining_ = glm::distance(position_, corners_.front());
    for (size_t i = 1; i < corners_.size(); ++i)
        remaining_ += glm::distance(corners_[i - 1], corners_[i]);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    if (!Finite(target)) {
        Log::Warn("NavMeshAgent on '{}': destination is not a number; refused", name());
        return false;
    }
    if (!Sync()) {
        // A failed Sync may have set resume_ for the old walk; clearing it keeps the agent from
        // setting off to the old destination later.
        ResetPath();
        return Refuse("SetDestination");
    }
    destination_ = target;
    return PlanPath();
}

bool NavMeshAgent::CalculatePath(Vec3 target, NavMeshPath& path) {
    path.ClearCorners();
    if (!Finite(target)) {
        Log::Warn("NavMeshAgent on '{}': path target is not a number; refused", name());
        return false;
    }
    if (!Sync()) return Refuse("CalculatePath");
    NavLocation start{mesh_, corridor_->getFirstPoly(), position_};
    NavWorld::Get().CalculatePath(start, target, Extents(), path);
    return path.status != NavMeshPathStatus::Invalid;
}

bool NavMeshAgent::Warp(Vec3 position) {
    if (!Finite(position) || !Place(position)) {
        Log::Warn("NavMeshAgent on '{}': no navigation mesh near ({}, {}, {}) to warp to", name(),
                  position.x, position.y, position.z);
        return false;
    }
    // Place has just searched the current meshes and updated seenPose_, so with the revision noted
    // the next Sync does not take the jump for an outside move.
    revision_ = NavWorld::Get().revision();
    currentSpeed_ = 0.0f;
    velocity_ = Vec3(0.0f);
    if (hasPath_ || resume_) PlanPath();
    resume_ = false;
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    resume_ = false;
    status_ = NavMeshPathStatus::Invalid;
    corners_.clear();
    remaining_ = 0.0f;
    if (placed_) corridor_->reset(corridor_->getFirstPoly(), &position_.x);
}

void NavMeshAgent::Update() {
    if (!Sync()) return;
    const float dt = Time::deltaTime;
    if (dt <= 0.0f) return;

    // Speed follows the wanted speed at `acceleration`; the wanted speed drops so
    // that braking at the same rate ends exactly at the stopping point.
    const float toStop = hasPath_ ? std::max(0.0f, remaining_ - stoppingDistance) : 0.0f;
    const float topSpeed = std::fmax(speed, 0.0f);
    const bool braked = acceleration > 0.0f;
    float wanted = 0.0f;
    // Braking from v takes v²/2a metres, so the speed allowed is sqrt(2 * a * distance). At 8 m/s²
    // with 0.5 m left that is 2.83 m/s; a top speed of 3.5 starts to drop at about 0.77 m.
    if (hasPath_ && !isStopped && toStop > kArrived)
        wanted = braked ? std::min(topSpeed, std::sqrt(2.0f * acceleration * toStop)) : topSpeed;
    // Without a positive acceleration the change is unlimited and the speed jumps straight to the
    // wanted value.
    const float change = braked ? acceleration * dt : std::numeric_limits<float>::max();
    currentSpeed_ = currentSpeed_ < wanted ? std::min(wanted, currentSpeed_ + change)
                                           : std::max(wanted, currentSpeed_ - change);

    const Vec3 before = position_;
    // Capped so that a long frame cannot overshoot the stopping point. While isStopped is set, the
    // falling speed still carries the agent along the path until it reaches 0.
    const float step = std::min(currentSpeed_ * dt, toStop);
    if (hasPath_ && step > 0.0f) {
        Vec3 goal = PointAlong(position_, corners_, step);
        // Detour keeps the move on the surface and may stop short of the goal, so the position is
        // read back from the corridor.
        if (corridor_->movePosition(&goal.x, mesh_->query(), &mesh_->filter())) {
            const float* p = corridor_->getPos();
            position_ = Vec3(p[0], p[1], p[2]);
        }
        RefreshCorners();
    }
    const Vec3 moved = position_ - before;
    velocity_ = moved / dt;
    // Held up by a wall or the mesh's edge: the speed is what was actually made.
    currentSpeed_ = std::min(currentSpeed_, glm::length(moved) / dt);
    WritePose(dt);
}

void NavMeshAgent::WritePose(float dt) {
    Transform& t = transform();
    Quat rotation = t.rotation();
    // Height is left out so that the object turns about the vertical and does not tilt on slopes;
    // the length test below keeps a zero direction out of LookRotation.
    Vec3 flat(velocity_.x, 0.0f, velocity_.z);
    if (dt > 0.0f && glm::length(flat) > 1e-4f)
        rotation = RotateTowards(rotation, LookRotation(flat), std::fmax(angularSpeed, 0.0f) * dt);
    Vec3 pose = position_ + kUp * baseOffset;
    if (pose != t.position() || rotation != t.rotation()) t.SetPositionAndRotation(pose, rotation);
    // Read back from the transform, so that the next Sync compares against the value it really
    // holds.
    seenPose_ = t.position();
}

}  // namespace siphon
