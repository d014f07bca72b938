/*
 * Moves an ore piece between lying loose, being stacked, being sold and being swallowed, with one
 * coroutine at a time driving its transform. Stack, Place and Collect start StackCo, and BlackHole
 * starts BlackHoleCo. A stacked piece has no body and its collider is off; BlackHoleOff, or
 * OnEnable after a sale, gives both back. Active is the gate: landing or being placed sets it, and
 * Stack and BlackHole refuse a piece without it.
 */
#include "game/ore/Ore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Tags.h"
#include "game/ore/GemPool.h"

namespace siphon {
namespace {

// The signed angle about the vertical axis from `from` to the x axis, in degrees.
float SignedAngleToX(Vec3 from) {
    const Vec3 to = kRight;
    float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    float angle = 0.0f;
    // A zero vector has no direction: the angle stays 0 and the division is skipped.
    if (lengths >= 1e-15f) {
        float c = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
        angle = std::acos(c) * 57.29578f;
    }
    // From (0, 0, 1) the cross product's y is 1, giving 90; from (0, 0, -1) it is -1, giving -90.
    return glm::cross(from, to).y >= 0.0f ? angle : -angle;
}

}  // namespace

Transform* Ore::OresParent() const {
    GameObject* parent = pool ? pool->OresSet.Get() : nullptr;
    return parent ? &parent->transform() : nullptr;
}

Quat Ore::StackRotation() {
    return EulerToQuat(Vec3(0.0f, 90.0f, 0.0f));
}

int Ore::CostOf(const Template& piece) {
    if (!piece) return 0;
    GameObject* holder = GameObject::Create("CostProbe");
    holder->SetActive(false);
    GameObject* made = piece.Instantiate(&holder->transform());
    Ore* ore = made ? made->GetComponentInChildren<Ore>(true) : nullptr;
    int cost = ore ? ore->Cost : 0;
    // The copy is a child of the holder and goes with it.
    DestroyImmediate(holder);
    return cost;
}

void Ore::Awake() {
    // A piece without a body keeps the defaults, which AddBody then uses.
    if (auto* body = GetComponent<Rigidbody>()) {
        bodyMass_ = body->mass();
        bodyDrag_ = body->drag();
        bodyAngularDrag_ = body->angularDrag();
    }
}

Collider* Ore::GetCol() {
    if (!col) col = GetComponent<Collider>();
    return col.Get();
}

void Ore::SetColliderEnabled(bool enabled) {
    if (Collider* c = GetCol()) c->SetEnabled(enabled);
}

void Ore::RemoveBody() {
    // At once: a body left until the frame's end would fight the flight.
    if (auto* body = GetComponent<Rigidbody>()) DestroyImmediate(body);
}

void Ore::AddBody() {
    if (GetComponent<Rigidbody>()) return;
    auto* body = gameObject()->AddComponent<Rigidbody>();
    body->SetMass(bodyMass_);
    body->SetDrag(bodyDrag_);
    body->SetAngularDrag(bodyAngularDrag_);
}

void Ore::StartFlight(Task flight) {
    // The old flight ends first, or two coroutines would move the same piece.
    if (flight_) StopCoroutine(flight_);
    flight_ = {};
    flight_ = StartCoroutine(std::move(flight));
}

bool Ore::Stack(Transform* st, Vec3 offset) {
    if (isStacked || !Active) return false;
    isStacked = true;
    RemoveBody();
    SetColliderEnabled(false);
    // The world pose is kept, so the flight starts where the piece lies.
    transform().SetParent(st, true);
    StartFlight(StackCo(offset, false));
    return true;
}

// The offset is local, so the caller must have set the parent. Active is set by hand because this
// piece never lands; BlackHole would refuse it otherwise.
void Ore::PlaceInStack(Vec3 offset) {
    Active = true;
    isStacked = true;
    RemoveBody();
    SetColliderEnabled(false);
    transform().SetLocalPosition(offset);
    transform().SetLocalRotation(StackRotation());
}

void Ore::PlaceOnGround(Vec3 offset) {
    isMined = true;
    Active = true;
    RemoveBody();
    SetColliderEnabled(false);
    transform().SetLocalPosition(offset);
    transform().SetLocalRotation(Identity());
}

void Ore::Place(Vec3 offset) {
    isMined = true;
    Active = true;
    RemoveBody();
    SetColliderEnabled(false);
    StartFlight(StackCo(offset, false));
}

void Ore::Collect(Transform* st, Vec3 offset, Link<ICashConveyor> payee) {
    payee_ = payee;
    // A flight into the stack that is still under way is replaced, and the piece goes on from
    // where it is.
    transform().SetParent(st, true);
    StartFlight(StackCo(offset, true));
}

bool Ore::BlackHole(Transform* center, Link<IBlackHoleManager> hole) {
    if (!Active) return false;
    hole_ = hole;
    if (!isStacked) {
        isStacked = true;
        RemoveBody();
        SetColliderEnabled(false);
    }
    transform().SetParent(center, true);
    StartFlight(BlackHoleCo());
    return true;
}

void Ore::BlackHoleOff() {
    isStacked = false;
    AddBody();
    SetColliderEnabled(true);
    transform().SetParent(OresParent(), true);
    if (flight_) StopCoroutine(flight_);
    flight_ = {};
    // The stopped coroutine can no longer clear this flag, and left set it would make the next
    // OnEnable start a flight.
    isInCo = false;
}

void Ore::OnEnable() {
    GetCol();
    if (inPool) {
        // A piece back from a sale falls and must land again before it stacks.
        isInCo = false;
        isMined = false;
        Active = false;
        isStacked = false;
        SetColliderEnabled(true);
        AddBody();
    }
    // The flag is still set if the piece was disabled in mid-flight; the new flight gets the full
    // kSlotFlight again.
    if (isInCo) StartFlight(StackCo(coOffset, coDie));
}

void Ore::OnCollisionEnter(const Collision& collision) {
    // Once landed, further collisions are ignored, so a piece is not reparented here again.
    if (Active || !collision.gameObject) return;
    if (!collision.gameObject->CompareTag(Tags::kGround) && !collision.gameObject->CompareTag(Tags::kVerCol))
        return;
    Active = true;
    if (Transform* parent = OresParent()) transform().SetParent(parent, true);
}

Task Ore::StackCo(Vec3 offset, bool Die) {
    isInCo = true;
    coOffset = offset;
    coDie = Die;
    float t = kSlotFlight;
    // Each frame covers a share of the remaining way, so the piece slows down near the slot. At 60
    // frames per second the share is 8/60, about 13%, and a 2 m flight comes within 0.25 m after
    // 15 frames. Clamp01 stops a frame longer than 0.125 s from overshooting.
    while (glm::distance(transform().localPosition(), offset) > kSnapDistance && t > 0.0f) {
        float dt = Time::deltaTime;
        t -= dt;
        transform().SetLocalPosition(
            Lerp(transform().localPosition(), offset, Clamp01(kApproach * dt)));
        transform().SetLocalRotation(
            glm::slerp(transform().localRotation(), StackRotation(), Clamp01(kTurn * dt)));
        co_await NextFrame{};
    }
    transform().SetLocalPosition(offset);
    transform().SetLocalRotation(StackRotation());
    isInCo = false;
    if (!Die) co_return;
    // Without a payee the payment is skipped, but the piece still leaves play.
    if (ICashConveyor* conveyor = payee_.Get()) conveyor->Spawn(Cost);
    payee_ = {};
    // Set before the hand-over, because OnEnable reads it when the pool wakes the piece again.
    inPool = true;
    if (GemPool* home = pool.Get()) {
        home->AddToPool(Cost, gameObject());
    } else {
        Destroy(gameObject());
    }
}

Task Ore::BlackHoleCo() {
    isInCo = true;
    coOffset = Vec3(0.0f);
    coDie = true;
    float t = 1.0f;
    const float Idis = glm::length(transform().localPosition());
    float angle = SignedAngleToX(transform().localPosition());
    while (glm::length(transform().localPosition()) > kSnapDistance && t > 0.0f) {
        float dt = Time::deltaTime;
        // Falls by 2 per second, so the pull lasts about half a second at most.
        t -= 2.0f * dt;
        angle -= 8.0f * dt;
        // Read anew each frame, so the swirl follows a moving centre.
        Transform* centre = transform().parent();
        Vec3 C = centre ? centre->position() : Vec3(0.0f);
        Vec3 P = transform().position();
        // The radius shrinks with t: a piece that began 3 m out is at 1.5 m when t is 0.5.
        float r = Idis * t;
        // The angle is in degrees, yet cos and sin read it as radians: the swirl as it always was.
        transform().SetPosition(
            Vec3(C.x + r * std::cos(angle), C.y - P.y * Clamp01(t), C.z + r * std::sin(angle)));
        transform().SetLocalRotation(
            glm::slerp(transform().localRotation(), StackRotation(), Clamp01(kTurn * dt)));
        co_await NextFrame{};
    }
    transform().SetLocalPosition(Vec3(0.0f));
    transform().SetLocalRotation(StackRotation());
    isInCo = false;
    // Paid only on arrival: BlackHoleOff stops the coroutine before this point.
    if (IBlackHoleManager* swallower = hole_.Get()) swallower->Pulled(Cost);
    Destroy(gameObject());
}

}  // namespace siphon
