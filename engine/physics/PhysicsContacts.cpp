// Which Bullet pairs may touch, solid contacts for OnCollisionEnter, and the
// exact trigger tests behind OnTriggerEnter, Stay and Exit.
#include <algorithm>

#include "engine/physics/PhysicsInternal.h"

namespace siphon {
namespace {

// Closer than this counts as touching; Bullet keeps points a little apart too.
constexpr float kTouchDistance = 0.01f;

// The user index tells what type the user pointer has, so it must be tested before the cast.
bool IsDynamicBody(const btCollisionObject* o) {
    return o->getUserIndex() == kOwnerBody &&
           !static_cast<const Rigidbody*>(o->getUserPointer())->isKinematic();
}

// Velocity of the object's material at a world point, spin included, which is why the offset from
// the centre of mass is passed. Objects that are not rigid bodies count as standing still.
Vec3 VelocityAt(const btCollisionObject* o, const btVector3& point) {
    const btRigidBody* b = btRigidBody::upcast(o);
    if (!b) return Vec3(0.0f);
    return FromBt(b->getVelocityInLocalPoint(point - b->getCenterOfMassPosition()));
}

}  // namespace

// ---------------------------------------------------------------- pair rules

bool PhysicsWorld::Impl::LayerBitsCollide(std::uint32_t a, std::uint32_t b) const {
    // Visits the set bits of `a` from the lowest up, as bits & (bits - 1) clears the lowest one.
    // For 0x28 the loop sees layer 3, then layer 5, then stops at 0; __builtin_ctz is undefined
    // for 0, so the loop condition matters.
    for (std::uint32_t bits = a; bits; bits &= bits - 1) {
        int layer = __builtin_ctz(bits);
        if (collidesWith[layer] & b) return true;
    }
    return false;
}

// Layers present on a Bullet object, one bit each. A body gathers them from its colliders on each
// call, so a changed layer shows at once. The result is a union: a match says that some collider
// may touch, not which one.
std::uint32_t PhysicsWorld::Impl::LayerBitsOf(const btCollisionObject* o) const {
    switch (o->getUserIndex()) {
        case kOwnerGroup:
            return static_cast<const PhysicsNode*>(o->getUserPointer())->layerBits;
        case kOwnerBody: {
            std::uint32_t bits = 0;
            for (const Collider* c : static_cast<const Rigidbody*>(o->getUserPointer())->colliders_)
                bits |= Physics::LayerBit(c->gameObject()->layer);
            return bits;
        }
        case kOwnerTrigger:
        case kOwnerMesh:
            return Physics::LayerBit(
                static_cast<const Collider*>(o->getUserPointer())->gameObject()->layer);
        default:
            return 0;
    }
}

// Used twice: by the pair filter when two boxes begin to overlap, and again by NearCallback,
// because layers and the kinematic flag can change while the pair exists.
bool PhysicsWorld::Impl::SolidPairAllowed(const btCollisionObject* a,
                                          const btCollisionObject* b) const {
    // Static and kinematic things never push each other.
    if (!IsDynamicBody(a) && !IsDynamicBody(b)) return false;
    return LayerBitsCollide(LayerBitsOf(a), LayerBitsOf(b));
}

// Decides whether two overlapping boxes become a pair at all. A trigger needs a body on at least
// one side, does not pair with the body it belongs to and does not pair with another trigger; the
// remaining pairs follow the solid rule. The layer test is coarse here, and TestTrigger repeats it
// for each collider.
bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                             btBroadphaseProxy* p1) const {
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    bool ta = a->getUserIndex() == kOwnerTrigger, tb = b->getUserIndex() == kOwnerTrigger;
    if (ta && tb) return false;
    if (ta || tb) {
        auto* t = static_cast<const Collider*>((ta ? a : b)->getUserPointer());
        const btCollisionObject* other = ta ? b : a;
        bool otherIsBody = other->getUserIndex() == kOwnerBody;
        if (!t->body_ && !otherIsBody) return false;
        if (otherIsBody && other->getUserPointer() == t->body_) return false;  // its own body
        return impl->LayerBitsCollide(Physics::LayerBit(t->gameObject()->layer),
                                      impl->LayerBitsOf(other));
    }
    return impl->SolidPairAllowed(a, b);
}

// Keeps each trigger's candidate list in step with the broadphase, so TestTrigger looks only at
// objects whose boxes overlap the trigger's.
btBroadphasePair* PhysicsWorld::Impl::PairCallback::addOverlappingPair(btBroadphaseProxy* p0,
                                                                       btBroadphaseProxy* p1) {
    auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
    if (a->getUserIndex() == kOwnerTrigger)
        static_cast<Collider*>(a->getUserPointer())->trigger_->candidates.push_back(b);
    if (b->getUserIndex() == kOwnerTrigger)
        static_cast<Collider*>(b->getUserPointer())->trigger_->candidates.push_back(a);
    return nullptr;
}

// Undoes addOverlappingPair and forgets what the pair was touching, so a later meeting reports an
// enter again.
void* PhysicsWorld::Impl::PairCallback::removeOverlappingPair(btBroadphaseProxy* p0,
                                                              btBroadphaseProxy* p1,
                                                              btDispatcher*) {
    auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
    auto drop = [](btCollisionObject* trigger, btCollisionObject* other) {
        auto& list = static_cast<Collider*>(trigger->getUserPointer())->trigger_->candidates;
        auto it = std::find(list.begin(), list.end(), other);
        // The last entry fills the gap, which changes the order of the candidates. That does no
        // harm, as TestTrigger sorts its results.
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    };
    if (a->getUserIndex() == kOwnerTrigger) drop(a, b);
    if (b->getUserIndex() == kOwnerTrigger) drop(b, a);
    if (!impl->records.empty()) {
        auto it = impl->records.find(PairOf(a, b));
        if (it != impl->records.end()) {
            it->second.touching.clear();
            // Manifolds that still exist keep the record alive; releaseManifold then erases it
            // together with the last of them.
            if (it->second.manifolds.empty()) impl->records.erase(it);
        }
    }
    return nullptr;
}

// Files each new manifold under its object pair, where GatherTouches finds it. manifoldPairs holds
// the way back, so releaseManifold can find the record from the manifold pointer alone.
btPersistentManifold* PhysicsWorld::Impl::Dispatcher::getNewManifold(const btCollisionObject* b0,
                                                                     const btCollisionObject* b1) {
    btPersistentManifold* m = btCollisionDispatcher::getNewManifold(b0, b1);
    ObjectPair key = PairOf(b0, b1);
    impl->records[key].manifolds.push_back(m);
    impl->manifoldPairs.emplace(m, key);
    return m;
}

// Unlinks the manifold from both maps before Bullet takes it back; otherwise the record would hold
// a dangling pointer for GatherTouches to read.
void PhysicsWorld::Impl::Dispatcher::releaseManifold(btPersistentManifold* manifold) {
    auto found = impl->manifoldPairs.find(manifold);
    if (found != impl->manifoldPairs.end()) {
        auto it = impl->records.find(found->second);
        if (it != impl->records.end()) {
            auto& list = it->second.manifolds;
            auto at = std::find(list.begin(), list.end(), manifold);
            if (at != list.end()) {
                *at = list.back();
                list.pop_back();
            }
            // A record with touching keys outlives its last manifold, so a contact that comes back
            // in a new manifold is not announced as a new enter.
            if (list.empty() && it->second.touching.empty()) impl->records.erase(it);
        }
        impl->manifoldPairs.erase(found);
    }
    btCollisionDispatcher::releaseManifold(manifold);
}

// ---------------------------------------------------------------- solid contacts

Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* object, int index) {
    // In a compound, `index` names the child that was hit, and an index out of range gives null.
    // For any other shape the index is ignored; on a mesh it may be a triangle number.
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        if (index < 0 || index >= compound->getNumChildShapes()) return nullptr;
        shape = compound->getChildShape(index);
    }
    return static_cast<Collider*>(shape->getUserPointer());
}

// Replaces Bullet's handling of one overlapping pair: it filters the pair, lets Bullet update the
// manifolds and then reads the touches from them. A sleeping pair returns before that and keeps
// its touching list, so waking up does not repeat the enter.
void PhysicsWorld::Impl::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                      const btDispatcherInfo& info) {
    Impl* m = static_cast<Dispatcher&>(dispatcher).impl;
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!dispatcher.needsCollision(a, b)) return;  // both asleep: nothing changes
    // Triggers are tested exactly after the step, never by Bullet.
    if (a->getUserIndex() == kOwnerTrigger || b->getUserIndex() == kOwnerTrigger) return;
    if (!m->SolidPairAllowed(a, b)) {
        // The rules changed since the pair was made (a layer, a kinematic flag).
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        // Looked up only after the algorithm is destroyed, because its destructor releases
        // manifolds and releaseManifold may erase the record. Clearing the list lets the pair
        // report an enter again if the rules allow it later.
        if (auto it = m->records.find(PairOf(a, b)); it != m->records.end())
            it->second.touching.clear();
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    m->GatherTouches(pair);
}

// Compares the collider pairs that touch now with those of the last pass and queues an enter for
// each new one. Two objects can yield several pairs, for example one body resting on two tiles of
// a group.
void PhysicsWorld::Impl::GatherTouches(btBroadphasePair& pair) {
    auto* objectA = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* objectB = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    auto it = records.find(PairOf(objectA, objectB));
    if (it == records.end()) return;  // no manifold, no contact, nothing before
    PairRecord& record = it->second;
    touchScratch.clear();
    for (const btPersistentManifold* mf : record.manifolds) {
        const btCollisionObject* o0 = mf->getBody0();
        const btCollisionObject* o1 = mf->getBody1();
        for (int pi = 0; pi < mf->getNumContacts(); ++pi) {
            const btManifoldPoint& pt = mf->getContactPoint(pi);
            // Distances are negative when the shapes overlap: -0.005 counts as a touch, 0.02 does
            // not.
            if (pt.getDistance() > kTouchDistance) continue;
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || !c0->registered_ || !c1->registered_) continue;
            TouchScratch t;
            t.key = {KeyOf(c0), KeyOf(c1)};
            t.a = c0;
            t.b = c1;
            btVector3 at = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
            t.point = FromBt(at);
            t.normal = FromBt(pt.m_normalWorldOnB);  // from body 1 towards body 0
            t.relativeVelocity = VelocityAt(o1, at) - VelocityAt(o0, at);
            // Sorting by key gives a pair the same identity whichever way round Bullet stores it.
            // With keys 9 and 4 the sides swap, and the normal and velocity flip so that they
            // still run from b towards a and as b minus a.
            if (t.key.a > t.key.b) {
                std::swap(t.key.a, t.key.b);
                std::swap(t.a, t.b);
                t.normal = -t.normal;
                t.relativeVelocity = -t.relativeVelocity;
            }
            // One pair often has several contact points, in one manifold or more; the first one
            // found supplies the report.
            bool seen = false;
            for (const TouchScratch& s : touchScratch) seen = seen || s.key == t.key;
            if (!seen) touchScratch.push_back(t);
        }
    }
    touchingPairs += static_cast<int>(touchScratch.size());
    for (const TouchScratch& t : touchScratch) {
        if (std::find(record.touching.begin(), record.touching.end(), t.key) !=
            record.touching.end())
            continue;
        Event e = MakeEvent(Event::Type::CollisionEnter, t.a, t.b, true);
        e.point = t.point;
        e.normal = t.normal;
        e.relativeVelocity = t.relativeVelocity;
        // Only queued here, as Bullet is still working through its pairs; DeliverStep calls the
        // behaviours later.
        collisionEvents.push_back(e);
        ++collisionEnters;
    }
    // Replaced rather than extended, so a pair that parted drops out and can enter again.
    record.touching.clear();
    for (const TouchScratch& t : touchScratch) record.touching.push_back(t.key);
    if (record.touching.empty() && record.manifolds.empty()) records.erase(it);
}

// ---------------------------------------------------------------- triggers

bool PhysicsWorld::Impl::TouchesMesh(const Primitive& p, const Collider* mesh) {
    const btCollisionObject* o = mesh->object_.get();
    if (!o) return false;
    // Test in the mesh's own frame, where Bullet keeps its triangles.
    btTransform toLocal = o->getWorldTransform().inverse();
    Primitive local = p;
    // The object's pose is a rotation and a shift, with the scale already baked into the vertices,
    // so radius and half sizes stay valid. The centre takes the full transform, the axes only the
    // rotation.
    local.center = FromBt(toLocal * ToBt(p.center));
    local.axes = AxesOf(toLocal.getBasis()) * p.axes;
    Aabb box = local.Bounds();
    struct Triangles : btTriangleCallback {
        const Primitive* p;
        bool hit = false;
        void processTriangle(btVector3* t, int, int) override {
            // Bullet offers no way to stop the walk early, so after the first hit the remaining
            // triangles are skipped cheaply.
            if (!hit) hit = OverlapsTriangle(*p, FromBt(t[0]), FromBt(t[1]), FromBt(t[2]));
        }
    } triangles;
    triangles.p = &local;
    auto* shape = static_cast<const btConcaveShape*>(o->getCollisionShape());
    shape->processAllTriangles(&triangles, ToBt(box.min), ToBt(box.max));
    return triangles.hit;
}

void PhysicsWorld::Impl::ProcessTriggers() {
    triggerTests = 0;
    for (std::size_t i = 0; i < triggers.size(); ++i) TestTrigger(triggers[i]);
}

void PhysicsWorld::Impl::DeliverStep() {
    // One step's reports: exits, then enters, then stays, then collisions.
    Deliver(exitEvents);
    Deliver(enterEvents);
    Deliver(stayEvents);
    Deliver(collisionEvents);
}

// Finds the colliders inside one trigger, compares them with the previous set and queues the
// exits, enters and stays. The pose comes from the Bullet object and the sizes from the cached
// dims_, not from the live transform.
void PhysicsWorld::Impl::TestTrigger(Collider* t) {
    TriggerState& s = *t->trigger_;
    // An empty candidate list alone is no reason to stop: colliders still listed as inside have to
    // get their exit.
    if ((s.candidates.empty() && s.inside.empty()) || !t->object_) return;
    const btTransform& pose = t->object_->getWorldTransform();
    Primitive p = t->PrimitiveAt(AxesOf(pose.getBasis()), FromBt(pose.getOrigin()));
    Aabb box = p.Bounds();
    int layer = t->gameObject()->layer;
    Rigidbody* ownBody = t->body_;
    s.scratch.clear();
    // Checks single colliders, since the pair filter saw only the union of an object's layers. A
    // trigger with a body accepts static colliders as well as those of other bodies; one without
    // accepts only colliders that have a body.
    auto accept = [&](const Collider* c) {
        if (c->isTrigger_ || !LayersCollide(layer, c->gameObject()->layer)) return false;
        // Static against static stays quiet; nothing reports its own body.
        return ownBody ? c->body_ != ownBody : c->body_ != nullptr;
    };
    auto emit = [&](Collider* c) { s.scratch.push_back(KeyOf(c)); };
    for (std::size_t i = 0; i < s.candidates.size(); ++i) {
        const btCollisionObject* o = s.candidates[i];
        if (o->getUserIndex() == kOwnerTrigger) continue;
        TestObject(p, box, o, accept, emit, triggerTests);
    }
    // The merge below and the binary search in ExitAllFor both need ascending keys without
    // duplicates.
    std::sort(s.scratch.begin(), s.scratch.end());
    s.scratch.erase(std::unique(s.scratch.begin(), s.scratch.end()), s.scratch.end());

    // Merge the sorted old and new lists.
    auto oldIt = s.inside.begin(), newIt = s.scratch.begin();
    // With old keys {3, 5} and new keys {5, 8}, 3 exits, 5 stays, and 8 enters and also gets its
    // first stay in the same step.
    while (oldIt != s.inside.end() || newIt != s.scratch.end()) {
        if (newIt == s.scratch.end() || (oldIt != s.inside.end() && *oldIt < *newIt)) {
            // A key that no longer leads to a collider is dropped without a report.
            if (Collider* c = Lookup(*oldIt)) {
                --c->insideCount_;
                exitEvents.push_back(MakeEvent(Event::Type::TriggerExit, t, c, false));
            }
            ++oldIt;
        } else {
            Collider* c = Lookup(*newIt);
            if (oldIt == s.inside.end() || *newIt < *oldIt) {
                ++c->insideCount_;
                enterEvents.push_back(MakeEvent(Event::Type::TriggerEnter, t, c, true));
            } else {
                ++oldIt;
            }
            stayEvents.push_back(MakeEvent(Event::Type::TriggerStay, t, c, true));
            ++newIt;
        }
    }
    // Swapping reuses both buffers; the old list left in scratch is cleared at the next test.
    s.inside.swap(s.scratch);
}

// Ends every overlap the collider takes part in, first as a trigger that holds others, then as a
// collider held by triggers. The exits go to `out`, so the caller decides when they are delivered.
void PhysicsWorld::Impl::ExitAllFor(Collider* c, std::vector<Event>& out) {
    if (c->trigger_ && !c->trigger_->inside.empty()) {
        std::vector<std::uint64_t> inside;
        inside.swap(c->trigger_->inside);
        for (std::uint64_t key : inside) {
            if (Collider* other = Lookup(key)) {
                --other->insideCount_;
                out.push_back(MakeEvent(Event::Type::TriggerExit, c, other, false));
            }
        }
    }
    // The count spares most colliders the walk over all triggers. It also ends the walk early: a
    // collider held by two triggers stops it at the second one found.
    if (c->insideCount_ <= 0) return;
    std::uint64_t key = KeyOf(c);
    for (Collider* t : triggers) {
        if (t == c) continue;
        auto& inside = t->trigger_->inside;
        auto it = std::lower_bound(inside.begin(), inside.end(), key);
        if (it == inside.end() || *it != key) continue;
        inside.erase(it);
        out.push_back(MakeEvent(Event::Type::TriggerExit, t, c, false));
        if (--c->insideCount_ == 0) break;
    }
    c->insideCount_ = 0;
}

// ---------------------------------------------------------------- delivery

PhysicsWorld::Impl::Event PhysicsWorld::Impl::MakeEvent(Event::Type type, Collider* a, Collider* b,
                                                        bool checkKeys) const {
    Event e;
    e.type = type;
    e.a = a;
    e.b = b;
    // Exits pass false and carry refA and refB; the other reports carry the keys of both
    // colliders.
    if (checkKeys) {
        e.keyA = KeyOf(a);
        e.keyB = KeyOf(b);
    } else {
        e.refA = a;
        e.refB = b;
    }
    // A body's object is above its colliders': it lives as long as they do.
    if (a->body_ && a->body_->gameObject() != a->gameObject()) e.bodyA = a->body_->gameObject();
    // The body's object is noted only when it differs from the collider's own, or its behaviours
    // would get the same report twice.
    if (b->body_ && b->body_->gameObject() != b->gameObject()) e.bodyB = b->body_->gameObject();
    return e;
}

void PhysicsWorld::Impl::Deliver(std::vector<Event>& list) {
    // Callbacks never add to this list; the exits of colliders they remove
    // go out at once on lists of their own.
    for (std::size_t i = 0; i < list.size(); ++i) DeliverOne(list[i]);
    list.clear();
}

void PhysicsWorld::Impl::DeliverOne(const Event& e) {
    // Calls `f` on every live behaviour of `object`, checking before each call
    // that both colliders are still there (a callback may destroy either).
    // Only a callback can make a report stale, and only by taking a collider
    // out of the world; check again when that has happened.
    std::uint64_t seen = releases;
    bool alive = true;
    // Comparing the counter is cheap enough to do before each call; StillValid runs again only
    // when it has moved. Once a report has gone stale it stays so.
    auto valid = [&] {
        if (alive && releases != seen) {
            seen = releases;
            alive = StillValid(e);
        }
        return alive;
    };
    auto sendTo = [&](GameObject* object, auto&& f) {
        if (!object) return;
        for (std::size_t i = 0;; ++i) {
            // Has to come before components(), because the last callback may have destroyed the
            // object. The list is fetched anew and walked by index, since a callback can also add
            // or remove components.
            if (!valid()) return;
            const auto& components = object->components();
            if (i >= components.size()) return;
            Behaviour* x = components[i].get();
            if (x->isActiveAndEnabled()) f(x);
        }
    };
    // Checked outright, because callbacks of an earlier event in the list may have removed one of
    // the colliders.
    if (!StillValid(e)) return;
    Collider* a = e.a;
    Collider* b = e.b;
    // Serves a's object, a's body, b's object and b's body, in that order. valid() runs before
    // b->gameObject() is evaluated, as b may be gone by then.
    auto both = [&](auto&& toA, auto&& toB) {
        sendTo(a->gameObject(), toA);
        if (valid()) sendTo(e.bodyA, toA);
        if (valid()) sendTo(b->gameObject(), toB);
        if (valid()) sendTo(e.bodyB, toB);
    };
    switch (e.type) {
        case Event::Type::TriggerEnter:
            both([&](Behaviour* x) { x->OnTriggerEnter(b); },
                 [&](Behaviour* x) { x->OnTriggerEnter(a); });
            break;
        case Event::Type::TriggerStay:
            both([&](Behaviour* x) { x->OnTriggerStay(b); },
                 [&](Behaviour* x) { x->OnTriggerStay(a); });
            break;
        case Event::Type::TriggerExit:
            both([&](Behaviour* x) { x->OnTriggerExit(b); },
                 [&](Behaviour* x) { x->OnTriggerExit(a); });
            break;
        case Event::Type::CollisionEnter: {
            // The event stores the normal from b towards a and the velocity of b minus that of a,
            // which is a's view; b gets both negated. If a falls at 5 m/s onto a resting floor b,
            // a sees normal (0, 1, 0) and velocity (0, 5, 0), and b sees (0, -1, 0) and (0, -5,
            // 0).
            Collision toA{b, b->body_, b->gameObject(), e.point, e.normal, e.relativeVelocity};
            Collision toB{a, a->body_, a->gameObject(), e.point, -e.normal, -e.relativeVelocity};
            both([&](Behaviour* x) { x->OnCollisionEnter(toA); },
                 [&](Behaviour* x) { x->OnCollisionEnter(toB); });
            break;
        }
    }
}

}  // namespace siphon
