#pragma once
// A bare player for controller tests: a body without gravity or drag (so a
// velocity stays what the test set until the controller changes it), a
// visible root with its Body, and a joystick on a canvas the thumb can use.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/player/PlayerCtrl.h"
#include "tests/engine/ui_test_helpers.h"

namespace siphon::test {

class PlayerTest : public UiTest {
  protected:
    PlayerTest() : UiTest(540, 960) {
        app.AddService(std::make_unique<PhysicsWorld>());
        GameObject* canvas = MakeCanvas();
        joystick =
            MakeBox(canvas, "JoystickArea", {0, 0}, {1080, 1000})->AddComponent<FloatingJoystick>();

        World::BuildScope scope;
        GameObject* decoy = GameObject::Create("PlayerDecoy");
        decoy->tag = "Player";
        decoy->AddComponent<CapsuleCollider>(0.3f, 1.0f, 1, Vec3(0.0f, 0.5f, 0.0f));
        body = decoy->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetFreezeRotation(true);
        GameObject* root = GameObject::Create("Player");
        player = root->AddComponent<PlayerCtrl>();
        player->joystick = joystick;
        player->PlayerDecoy = decoy;
        player->Body = GameObject::Create("Body", &root->transform());
        player->rb = body;
    }

    float BodyYaw() const { return player->Body->transform().localEulerAngles().y; }

    FloatingJoystick* joystick = nullptr;
    Rigidbody* body = nullptr;
    PlayerCtrl* player = nullptr;
};

}  // namespace siphon::test
