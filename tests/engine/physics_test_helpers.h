#pragma once
// Small fixtures for physics tests: an app with a physics world (as a member
// or as the fixture of a test whose scene needs physics and nothing else),
// object makers, and a behaviour that writes down every contact it hears of.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace siphon::test {

struct PhysicsApp {
    Application app;
    PhysicsWorld* physics = app.AddService(std::make_unique<PhysicsWorld>());

    /// One fixed step (a 1/50 s frame).
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) app.Step(0.02f);
    }
};

/// The fixture of tests whose scene needs physics and nothing else.
class PhysicsTest : public ::testing::Test, public PhysicsApp {};

/// "T" and 4 make "T4" (built up in place: GCC 12 warns falsely on "T" + string).
inline std::string Numbered(const char* prefix, int n) {
    std::string name = prefix;
    name += std::to_string(n);
    return name;
}

inline GameObject* MakeBox(const char* name, Vec3 position, Vec3 size = Vec3(1.0f),
                           Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetPosition(position);
    go->AddComponent<BoxCollider>(size);
    return go;
}

inline GameObject* MakeSphere(const char* name, Vec3 position, float radius,
                              Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetPosition(position);
    go->AddComponent<SphereCollider>(radius);
    return go;
}

/// Counts contacts by the other object's name.
class ContactLog : public Behaviour {
  public:
    std::map<std::string, int> enters, stays, exits, collisions;
    std::vector<Collision> collisionList;
    void OnTriggerEnter(Collider* other) override { ++enters[other->name()]; }
    void OnTriggerStay(Collider* other) override { ++stays[other->name()]; }
    void OnTriggerExit(Collider* other) override { ++exits[other->name()]; }
    void OnCollisionEnter(const Collision& c) override {
        ++collisions[c.collider->name()];
        collisionList.push_back(c);
    }
    void Clear() {
        enters.clear();
        stays.clear();
        exits.clear();
        collisions.clear();
        collisionList.clear();
    }
};

}  // namespace siphon::test
