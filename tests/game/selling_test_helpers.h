#pragma once
// A small level for stack, selling and buried-object tests: a level state
// with the tuned formulas, a gem pool and a cash pool with the real pieces
// and bills, a floor, and the real physics world. Nothing else is in it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/models/StationModels.h"
#include "content/planets/GemModels.h"
#include "content/scenes/TunedAssets.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/ChunkManager.h"
#include "game/levels/LevelParts.h"
#include "game/ore/GemPool.h"
#include "game/ore/Ore.h"
#include "game/selling/CashPool.h"
#include "tests/engine/storage_temp_folder.h"

namespace siphon::test {

/// Frames of 1/60 s that cover `seconds`.
inline int FramesOf(float seconds) {
    return static_cast<int>(seconds * 60.0f) + 1;
}

/// Counts what the black hole swallowed, as its manager would pay it.
class CountingBlackHole : public Behaviour, public IBlackHoleManager {
  public:
    void Pulled(int cost) override {
        paid += cost;
        ++pieces;
    }
    int paid = 0;
    int pieces = 0;
};

class SellingLevel : public ::testing::Test {
  protected:
    SellingLevel() {
        PlayerPrefs::Open(folder / "prefs.db");
        physics = app.AddService(std::make_unique<PhysicsWorld>());
        World::BuildScope scope;
        pool = GameObject::Create("GemPool")->AddComponent<GemPool>();
        std::array<GemLook, 13> looks;
        for (int k = 0; k < 13; ++k) looks[k].cost = k + 1;
        pool->GemBases = GemTemplates(looks);
        cash = GameObject::Create("CashPool")->AddComponent<CashPool>();
        cash->CashPrefab = CashBillTemplate();
        ground = GameObject::Create("Ground");
        ground->tag = "Ground";
        ground->AddComponent<BoxCollider>(Vec3(40.0f, 1.0f, 40.0f), Vec3(0.0f, -0.5f, 0.0f));
        ores = GameObject::Create("OresSet");
        level = GameObject::Create("ChunkManager")->AddComponent<ChunkManager>();
        level->CoefData = TunedGameCoef();
        level->OresSet = ores;
        level->gemPool = pool;
        pool->OresSet = ores;
    }

    /// A piece of value `cost` lying landed at `at`, as digging leaves one.
    Ore* LandedPiece(int cost, Vec3 at) {
        GameObject* go = pool->GetFromPool(cost, &ores->transform(), at, Identity());
        Ore* ore = go->GetComponent<Ore>();
        Collision c;
        c.gameObject = ground;
        ore->OnCollisionEnter(c);
        return ore;
    }

    int Cash() const { return level->Cash(); }

    TempDataFolder folder;
    Application app{true};
    PhysicsWorld* physics = nullptr;
    GemPool* pool = nullptr;
    CashPool* cash = nullptr;
    GameObject* ground = nullptr;
    GameObject* ores = nullptr;
    ChunkManager* level = nullptr;
};

}  // namespace siphon::test
