// The terrain workload of a planet: 20,000 static tile markers (each its own
// object and box collider, 1,000 per chunk parent), the vacuum's kinematic
// trigger ball sweeping over them with stay reports, and 500 gems asleep on
// the tiles. Once through our physics layer and once through Bullet directly
// in its fastest layout, so the two can be compared.
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace siphon {
namespace {

// Two scenes are built from the same layout functions, so tiles, gems and the vacuum's path lie in
// the same places in both. TileScene makes them as game objects stepped by PhysicsWorld; RawScene
// packs each chunk into one compound shape and looks up the ghost's contacts itself. Both
// constructors put the gems to sleep and run a settling step before the timing starts. Each timed
// step of the tile benchmarks then moves the vacuum first and steps the world after, while the
// chunk benchmark leaves the vacuum still and switches one chunk off and on.
constexpr int kChunksX = 4, kChunksZ = 5;  // 20 chunks
constexpr int kChunkW = 40, kChunkD = 25;  // 1,000 tiles each
constexpr float kSpacing = 0.35f;          // m between tile centres
constexpr float kTileSize = 0.3f;          // m, a tile marker's box
constexpr int kGems = 500;
constexpr float kGemRadius = 0.08f;
constexpr float kVacuumRadius = 1.2f;
constexpr float kAreaX = kChunksX * kChunkW * kSpacing;  // 56 m
constexpr float kAreaZ = kChunksZ * kChunkD * kSpacing;  // 43.75 m

// Chunks fill the field row by row, and tiles fill a chunk the same way, on one common grid. Chunk
// 7, tile 41: cx = 3, cz = 1, so x = 120 + 1 = 121 and z = 25 + 1 = 26, which is (42.35, 0, 9.1)
// in metres.
Vec3 TileAt(int chunk, int i) {
    int cx = chunk % kChunksX, cz = chunk / kChunksX;
    int x = cx * kChunkW + i % kChunkW, z = cz * kChunkD + i / kChunkW;
    return {float(x) * kSpacing, 0.0f, float(z) * kSpacing};
}

/// The vacuum's path: a slow loop over the middle of the field, 5 cm per step.
Vec3 VacuumAt(int step) {
    // Arc length over radius gives the angle, so a full circle takes about 1,885 steps. With a
    // radius of 15 m around the middle, z runs from 6.875 to 36.875 and the ball stays over the
    // tiles.
    float a = float(step) * 0.05f / 15.0f;
    return {kAreaX * 0.5f + 15.0f * std::cos(a), 0.0f, kAreaZ * 0.5f + 15.0f * std::sin(a)};
}

Vec3 GemAt(int g) {
    // Spread over the field, each on top of a tile.
    int chunk = g % (kChunksX * kChunksZ);
    // 37 shares no factor with 1,000, so no two of the 500 gems get the same tile. Gem 30 goes to
    // chunk 10, tile 1110 % 1000 = 110.
    Vec3 t = TileAt(chunk, (g * 37) % (kChunkW * kChunkD));
    // Half a tile plus the gem's radius, 0.15 + 0.08 = 0.23 m, puts the gem's lowest point exactly
    // on the tile's top face.
    return t + Vec3(0.0f, kTileSize * 0.5f + kGemRadius, 0.0f);
}

class StayCounter : public Behaviour {
  public:
    long stays = 0;
    void OnTriggerStay(Collider*) override { ++stays; }
};

struct TileScene {
    std::unique_ptr<Application> app;
    PhysicsWorld* physics = nullptr;
    std::vector<GameObject*> chunks;
    GameObject* vacuum = nullptr;
    StayCounter* counter = nullptr;

    explicit TileScene(bool gems) {
        app = std::make_unique<Application>(true);
        physics = app->AddService(std::make_unique<PhysicsWorld>());
        for (int c = 0; c < kChunksX * kChunksZ; ++c) {
            GameObject* set = GameObject::Create("ColliserSet");
            for (int i = 0; i < kChunkW * kChunkD; ++i) {
                GameObject* tile = GameObject::Create(std::to_string(i), &set->transform());
                tile->tag = "VerCol";
                tile->transform().SetPosition(TileAt(c, i));
                tile->AddComponent<BoxCollider>(Vec3(kTileSize));
            }
            chunks.push_back(set);
        }
        vacuum = GameObject::Create("Vacuum");
        vacuum->transform().SetPosition(VacuumAt(0));
        vacuum->AddComponent<SphereCollider>(kVacuumRadius)->SetIsTrigger(true);
        vacuum->AddComponent<Rigidbody>()->SetIsKinematic(true);
        counter = vacuum->AddComponent<StayCounter>();
        if (gems) {
            GameObject* ores = GameObject::Create("OresSet");
            for (int g = 0; g < kGems; ++g) {
                GameObject* gem = GameObject::Create("Gem", &ores->transform());
                gem->tag = "Ore";
                gem->transform().SetPosition(GemAt(g));
                gem->AddComponent<SphereCollider>(kGemRadius);
                gem->AddComponent<Rigidbody>()->SetMass(0.2f);
            }
            physics->FixedStep(0.02f);
            // The search also finds the vacuum's body; the kinematic test keeps it from being put
            // to sleep with the gems.
            for (Rigidbody* b : FindObjectsOfType<Rigidbody>())
                if (!b->isKinematic()) b->Sleep();
        }
        physics->FixedStep(0.02f);  // the first step places everything
    }
};

void BM_PhysicsStepTiles(benchmark::State& state) {
    TileScene scene(true);
    int step = 0;
    for (auto _ : state) {
        // The constructor used position 0, so counting starts at 1 and the vacuum moves in the
        // first timed step too.
        scene.vacuum->transform().SetPosition(VacuumAt(++step));
        scene.physics->FixedStep(0.02f);
    }
    state.counters["stays/step"] = double(scene.counter->stays) / double(step);
    state.counters["awake"] = scene.physics->stats().awakeBodies;
    state.counters["tests/step"] = scene.physics->stats().triggerTests;
}
BENCHMARK(BM_PhysicsStepTiles)->Unit(benchmark::kMicrosecond);

void BM_ChunkWake(benchmark::State& state) {
    TileScene scene(false);
    GameObject* chunk = scene.chunks[7];
    for (auto _ : state) {
        chunk->SetActive(false);
        scene.physics->FixedStep(0.02f);
        chunk->SetActive(true);
        scene.physics->FixedStep(0.02f);
    }
    state.counters["groups"] = scene.physics->stats().staticGroups;
}
BENCHMARK(BM_ChunkWake)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- raw Bullet

struct RawScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The world keeps plain pointers to the four members above, so they must be declared before
    // it: they are then built earlier and destroyed later.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btGhostPairCallback ghostCallback;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCompoundShape>> compounds;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::unique_ptr<btSphereShape> vacuumShape;
    std::unique_ptr<btPairCachingGhostObject> vacuum;
    btManifoldArray manifolds;
    std::unordered_set<long> touched;
    long stays = 0;

    /// The world's own pass leaves the ghost alone: its pairs get their
    /// narrowphase once, in Step, from the ghost's pair cache.
    static void SkipGhostPairs(btBroadphasePair& pair, btCollisionDispatcher& d,
                               const btDispatcherInfo& info) {
        auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (a->getInternalType() == btCollisionObject::CO_GHOST_OBJECT ||
            b->getInternalType() == btCollisionObject::CO_GHOST_OBJECT)
            return;
        btCollisionDispatcher::defaultNearCallback(pair, d, info);
    }

    RawScene() {
        // Without this Bullet recomputes the bounding box of every object in each step, sleeping
        // gems and static chunks included.
        world.setForceUpdateAllAabbs(false);
        dispatcher.setNearCallback(&SkipGhostPairs);
        // Bullet fills a ghost object's own pair cache through this callback; without it the cache
        // read in Step would stay empty.
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
        // Bullet takes half extents, hence 0.15 m. This one box serves as the child shape of all
        // the tiles, and moving the pointer into shapes later leaves its address valid.
        auto box = std::make_unique<btBoxShape>(btVector3(kTileSize, kTileSize, kTileSize) * 0.5f);
        for (int c = 0; c < kChunksX * kChunksZ; ++c) {
            // The first argument gives the compound a bounding-box tree over its children, so a
            // small ball is tested against the tiles near it and not against all 1,000.
            auto compound = std::make_unique<btCompoundShape>(true, kChunkW * kChunkD);
            for (int i = 0; i < kChunkW * kChunkD; ++i) {
                Vec3 p = TileAt(c, i);
                compound->addChildShape(
                    btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)), box.get());
            }
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(compound.get());
            object->setUserIndex(c);
            // Bullet skips the narrowphase for a pair when neither object is active, so gems
            // asleep on sleeping chunks cost no contact work.
            object->forceActivationState(ISLAND_SLEEPING);
            // Static objects are masked out of their own group, so neighbouring chunks never form
            // pairs with each other.
            world.addCollisionObject(
                object.get(), btBroadphaseProxy::StaticFilter,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            compounds.push_back(std::move(compound));
            statics.push_back(std::move(object));
        }
        shapes.push_back(std::move(box));
        auto gemShape = std::make_unique<btSphereShape>(kGemRadius);
        for (int g = 0; g < kGems; ++g) {
            btVector3 inertia;
            gemShape->calculateLocalInertia(0.2f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(0.2f, nullptr, gemShape.get(), inertia);
            Vec3 p = GemAt(g);
            info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            auto body = std::make_unique<btRigidBody>(info);
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
        shapes.push_back(std::move(gemShape));
        // With 0 substeps Bullet advances once by exactly the time given. A positive count would
        // cut the time into fixed steps of 1/60 s and carry the remainder over.
        world.stepSimulation(0.02f, 0);
        // Gravity has acted on the gems in the step above, so their speeds are cleared before they
        // are put to sleep.
        for (auto& b : bodies) {
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
            b->setActivationState(ISLAND_SLEEPING);
        }
        vacuumShape = std::make_unique<btSphereShape>(kVacuumRadius);
        vacuum = std::make_unique<btPairCachingGhostObject>();
        vacuum->setCollisionShape(vacuumShape.get());
        // Contacts are still found, but the solver does not act on them, so the ball passes
        // through gems without pushing them.
        vacuum->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        Vec3 v = VacuumAt(0);
        vacuum->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(v.x, v.y, v.z)));
        world.addCollisionObject(vacuum.get(), btBroadphaseProxy::SensorTrigger,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::SensorTrigger);
        world.stepSimulation(0.02f, 0);
    }

    /// Bullet's own way to learn what a ghost touches: run the narrowphase on
    /// the ghost's cached pairs and read the child index off each contact.
    void Step(int step) {
        Vec3 v = VacuumAt(step);
        vacuum->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(v.x, v.y, v.z)));
        // The ghost's pairs come from overlapping bounding boxes, so its box has to follow the
        // move before pairs are read.
        world.updateSingleAabb(vacuum.get());
        world.stepSimulation(0.02f, 0);
        btHashedOverlappingPairCache* cache = vacuum->getOverlappingPairCache();
        // Each pair in this cache contains the ghost, and SkipGhostPairs would drop them all. The
        // default callback stands in for this one dispatch and must be swapped out again before
        // the next world step, or that step would process the ghost's pairs as well.
        dispatcher.setNearCallback(&btCollisionDispatcher::defaultNearCallback);
        dispatcher.dispatchAllCollisionPairs(cache, world.getDispatchInfo(), &dispatcher);
        dispatcher.setNearCallback(&SkipGhostPairs);
        touched.clear();
        btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            // A pair that has not needed a narrowphase has no algorithm and so no contacts to
            // read.
            if (!pairs[i].m_algorithm) continue;
            // getAllContactManifolds appends to the array, so the previous pair's manifolds have
            // to go first.
            manifolds.resize(0);
            pairs[i].m_algorithm->getAllContactManifolds(manifolds);
            for (int m = 0; m < manifolds.size(); ++m) {
                btPersistentManifold* mf = manifolds[m];
                bool ghostFirst = mf->getBody0() == vacuum.get();
                const btCollisionObject* other = ghostFirst ? mf->getBody1() : mf->getBody0();
                for (int p = 0; p < mf->getNumContacts(); ++p) {
                    const btManifoldPoint& pt = mf->getContactPoint(p);
                    // Bullet also keeps points that are close but still apart; a positive distance
                    // means no touch.
                    if (pt.getDistance() > 0.0f) continue;
                    int child = ghostFirst ? pt.m_index1 : pt.m_index0;
                    // The chunk goes above bit 20 and the child index below it, which leaves ample
                    // room for 1,000 tiles. Chunk 3, tile 17 gives 3 * 1048576 + 17 = 3145745. A
                    // tile with several contact points yields the same id and is counted once per
                    // step.
                    long id = (long(other->getUserIndex()) << 20) + child;
                    if (touched.insert(id).second) ++stays;  // a stay report per tile
                }
            }
        }
    }

    // Members are destroyed in reverse order, so the objects go before the world that points to
    // them. Taking them out here keeps the world's destructor from reaching freed objects.
    ~RawScene() {
        world.removeCollisionObject(vacuum.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& s : statics) world.removeCollisionObject(s.get());
    }
};

void BM_BulletRawStepTiles(benchmark::State& state) {
    RawScene scene;
    int step = 0;
    for (auto _ : state) scene.Step(++step);
    state.counters["stays/step"] = double(scene.stays) / double(step);
    int awake = 0;
    for (auto& b : scene.bodies) awake += b->isActive() ? 1 : 0;
    state.counters["awake"] = awake;
}
BENCHMARK(BM_BulletRawStepTiles)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace siphon
