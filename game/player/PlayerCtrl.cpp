#include "game/player/PlayerCtrl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/core/PrefKeys.h"
#include "game/terrain/Digger.h"

namespace siphon {

namespace {
constexpr float kSteerThreshold = 0.1f;  // shorter steering counts as none
constexpr float kTurnSmoothTime = 0.1f;  // s for the body to face a new heading
constexpr float kSpeedFade = 5.0f;       // per second the animation's speed value falls
constexpr float kFollowRate = 10.0f;     // per second the visible root closes on the body
constexpr float kMaxSpeed = 10.0f;       // m/s the body never exceeds
}  // namespace

void PlayerCtrl::Start() {
    SetSkins();
}

void PlayerCtrl::SetSkins() {
    // A stored index the models do not know (an old save, a hand-edited store) shows item 0.
    auto stored = [](std::string_view kind, const std::vector<Ref<GameObject>>& sets) {
        const prefs::BuiltIntKey key = prefs::CurKey(kind);
        int value = key.Get();
        if (value < 0 || value >= static_cast<int>(sets.size())) {
            Log::Warn("Stored {} {} has no model; showing {}", key.name, value, key.defaultValue);
            return key.defaultValue;
        }
        return value;
    };
    ChangeSkin(stored("Skin", SkinSets));
    ChangeGun(stored("Vacuum", GunSets));
    ChangeVehicle(stored("Vehicle", VehicleSets));
}

bool PlayerCtrl::Swap(std::vector<Ref<GameObject>>& sets, int& current, int value,
                      const char* kind) {
    if (value < 0 || value >= static_cast<int>(sets.size()) || !sets[value]) {
        Log::Warn("PlayerCtrl: no {} model {}; keeping {}", kind, value, current);
        return false;
    }
    // Hide first, so choosing the shown item leaves it shown.
    if (current >= 0 && current < static_cast<int>(sets.size()) && sets[current])
        sets[current]->SetActive(false);
    sets[value]->SetActive(true);
    current = value;
    return true;
}

void PlayerCtrl::ChangeSkin(int value) {
    Swap(SkinSets, currentSkin, value, "skin");
}

void PlayerCtrl::ChangeGun(int value) {
    if (!Swap(GunSets, currentGun, value, "vacuum")) return;
    if (digger) digger->blowerAnim = GunSets[value]->GetComponent<Animation>();
}

void PlayerCtrl::ChangeVehicle(int value) {
    if (!Swap(VehicleSets, currentVehicle, value, "vehicle")) return;
    if (animator) {
        animator->SetInteger("Vehicle", value);
        animator->SetTrigger("VehicleChange");
    }
    if (staticAnimator && staticAnimator->enabled()) {
        staticAnimator->SetInteger("Vehicle", value);
        staticAnimator->SetTrigger("VehicleChange");
    }
}

void PlayerCtrl::SetPet(Ref<GameObject>& anchor, const Template& pet) {
    if (!anchor) {
        Log::Warn("PlayerCtrl: no pet anchor; the pet stays away");
        return;
    }
    // At once, not at the frame's end: a second call in the same frame must still
    // find a single pet to replace.
    ClearPet(anchor);
    GameObject* made = pet.Instantiate(&anchor->transform());
    if (!made) return;
    made->transform().SetLocalPosition(Vec3(0.0f));
    made->transform().SetLocalRotation(Identity());
    made->transform().SetLocalScale(Vec3(0.5f));
}

void PlayerCtrl::ClearPet(Ref<GameObject>& anchor) {
    if (anchor && anchor->transform().childCount() > 0)
        DestroyImmediate(anchor->transform().GetChild(0)->gameObject());
}

void PlayerCtrl::SetPet1(const Template& pet) {
    SetPet(Pet1Point, pet);
}
void PlayerCtrl::SetPet2(const Template& pet) {
    SetPet(Pet2Point, pet);
}
void PlayerCtrl::ClearPet1() {
    ClearPet(Pet1Point);
}
void PlayerCtrl::ClearPet2() {
    ClearPet(Pet2Point);
}

void PlayerCtrl::Update() {
    if (!canMove) return;
    const float dt = Time::deltaTime;

    // The thumb's direction counts fully however short the push: the joystick
    // steers, it does not set the pace.
    Vec3 stick{0.0f};
    if (joystick) stick = Vec3(joystick->Direction(), 0.0f);
    float stickLen = glm::length(stick);
    stick = stickLen > 0.00001f ? stick / stickLen : Vec3(0.0f);
    const float x = stick.x + Input::GetAxis("Horizontal");
    const float y = stick.y + Input::GetAxis("Vertical");
    const float m = std::sqrt(x * x + y * y);

    if (m > kSteerThreshold) {
        speed = m;
        if (Body) {
            const float heading = std::atan2(x, y) * kRad2Deg;
            Transform& body = Body->transform();
            const float current = body.localEulerAngles().y;
            // The body turns the short way round.
            float diff = std::fmod(heading - current, 360.0f);
            if (diff < 0.0f) diff += 360.0f;
            if (diff > 180.0f) diff -= 360.0f;
            float yaw = SmoothDamp(current, current + diff, TSV, kTurnSmoothTime, dt);
            body.SetLocalRotation(AngleAxis(yaw, kUp));
        }
    }

    if (animator) animator->SetFloat("Speed", speed);
    speed -= kSpeedFade * dt;

    if (PlayerDecoy) {
        Transform& root = transform();
        const Transform& decoy = PlayerDecoy->transform();
        const float follow = Clamp01(kFollowRate * dt);
        root.SetPositionAndRotation(Lerp(root.position(), decoy.position(), follow),
                                    glm::slerp(root.rotation(), decoy.rotation(), follow));
    }
    moveDir = Vec3(x, 0.0f, y);
}

void PlayerCtrl::FixedUpdate() {
    if (!canMove || !rb) return;
    rb->AddRelativeForce(moveDir * MoveSpeed * Time::fixedDeltaTime, ForceMode::Force);
    Vec3 v = rb->velocity();
    if (glm::dot(v, v) > kMaxSpeed * kMaxSpeed) rb->SetVelocity(glm::normalize(v) * kMaxSpeed);
}

}  // namespace siphon
