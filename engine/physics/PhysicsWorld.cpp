/*
 * Runs the life of the Bullet world and its fixed step. Construction hooks the layer matrix into
 * Bullet, then takes in bodies and after them colliders that are already awake. FixedStep places
 * what moved, brings filters and damping up to date, steps Bullet once and only then writes poses
 * back and reports contacts. The layer matrix sits in Impl as one bit mask per layer and is read
 * through GetIgnoreLayerCollision. The destructor detaches colliders, bodies and static groups
 * before Impl goes, so that surviving components are not left pointing at it.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsInternal.h"

namespace siphon {
namespace {

// Bullet calls these for each child pair of a compound that it is about to
// test; our colliders sit in compounds with others of other layers, so the
// layer matrix is applied here, with the layers as they are now.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    PhysicsWorld* w = PhysicsWorld::Instance();
    auto* ca = static_cast<const Collider*>(a->getUserPointer());
    auto* cb = static_cast<const Collider*>(b->getUserPointer());
    // With no world, or a child shape that carries no collider, there is no layer to look up, so
    // the pair is let through.
    if (!w || !ca || !cb) return true;
    return !w->GetIgnoreLayerCollision(ca->gameObject()->layer, cb->gameObject()->layer);
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

}  // namespace

PhysicsWorld* PhysicsWorld::instance_ = nullptr;

PhysicsWorld::Impl::Impl(PhysicsWorld* owner)
    : self(owner), dispatcher(&config, this), world(&dispatcher, &broadphase, &solver, &config) {
    filter.impl = this;
    pairCallback.impl = this;
    // All bits set means that each layer collides with each other one until IgnoreLayerCollision
    // clears a bit.
    std::fill(std::begin(collidesWith), std::end(collidesWith), 0xffffffffu);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&pairCallback);
    dispatcher.setNearCallback(&Impl::NearCallback);
    UseSparseCompounds(dispatcher, sparseCompound, sparseCompoundSwapped);
    // Sleeping and static objects keep their boxes; we refresh the ones we move.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(ToBt(gravity));
    world.getSolverInfo().m_numIterations = 10;
    // These two hooks are process-wide globals in Bullet, not members of this world, so the old
    // values are kept and the destructor puts them back.
    previousChildCallback = gCompoundChildShapePairCallback;
    previousChildChildCallback = gCompoundCompoundChildShapePairCallback;
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
    generations.push_back(0);  // slot 0 is never used, so key 0 means "no collider"
    // Pushed together with the generation above, so that both arrays start with the same unused
    // slot.
    owner->colliders_.push_back(nullptr);
}

PhysicsWorld::Impl::~Impl() {
    gCompoundChildShapePairCallback = previousChildCallback;
    gCompoundCompoundChildShapePairCallback = previousChildChildCallback;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(this)) {
    if (instance_) Log::Warn("A second PhysicsWorld was created; the newest one is used");
    instance_ = this;
    // Colliders and bodies that woke before the world existed join it now.
    if (World::Exists()) {
        // A component that is already registered is skipped, so none is added twice.
        for (Rigidbody* b : FindObjectsOfType<Rigidbody>())
            if (b->isActiveAndEnabled() && !b->registered_) AddBody(b);
        for (Collider* c : FindObjectsOfType<Collider>())
            if (c->isActiveAndEnabled() && !c->registered_) Register(c);
    }
}

PhysicsWorld::~PhysicsWorld() {
    Impl& m = *impl_;
    m.shuttingDown = true;
    // Everything that still points at us forgets us, without callbacks.
    for (Collider* c : colliders_)
        if (c) Unregister(c);
    // The loop walks a copy, so bodies may leave the list while it runs.
    for (Rigidbody* b : std::vector<Rigidbody*>(m.bodies)) RemoveBody(b);
    for (auto& r : m.pending)
        if (Collider* c = r.Get()) c->pending_ = false;
    m.pending.clear();
    m.Flush();
    for (PhysicsNode* n : std::vector<PhysicsNode*>(m.nodeList)) {
        for (Collider* c : n->children) {
            if (!c) continue;
            c->world_ = nullptr;
            c->placement_ = Collider::Placement::None;
            c->node_ = nullptr;
            c->child_ = -1;
        }
        // The children were detached one by one above, so the node is emptied and its counts
        // zeroed before it is destroyed.
        n->children.clear();
        n->absent = n->dead = 0;
        m.DestroyNode(n);
    }
    for (Collider* c : colliders_)
        if (c) c->world_ = nullptr;
    impl_.reset();
    // A newer world may have taken over the pointer; an older one that dies must leave it alone.
    if (instance_ == this) instance_ = nullptr;
}

Vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(Vec3 g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
        Log::Warn("Physics: gravity is not finite; kept the old value");
        return;
    }
    impl_->gravity = g;
    impl_->world.setGravity(ToBt(g));
    // Bodies are created with Bullet's world gravity switched off, so the new value has to be
    // handed to each of them.
    for (Rigidbody* b : impl_->bodies) b->ApplyGravity(g);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Warn("Physics: layers {} and {} must lie in 0..31; collision matrix unchanged", a, b);
        return;
    }
    auto set = [&](int x, int y) {
        if (ignore) {
            impl_->collidesWith[x] &= ~(1u << y);
        } else {
            impl_->collidesWith[x] |= 1u << y;
        }
    };
    // The old state is read before the bits change. Both directions are written because a lookup
    // reads only row a: ignoring layers 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
    bool was = GetIgnoreLayerCollision(a, b);
    set(a, b);
    set(b, a);
    // Pairs the broadphase turned away before may be wanted now.
    if (was && !ignore) impl_->refilter = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    // The shift binds tighter than the mask, so this picks bit b of row a. Layers out of range
    // count as colliding.
    return !(impl_->collidesWith[a] >> b & 1u);
}

const PhysicsStats& PhysicsWorld::stats() const {
    // Counting objects walks them all, so it happens when someone asks.
    Impl& m = *impl_;
    // The counts go into the one struct inside Impl, so a reference from an earlier call shows the
    // new numbers too.
    PhysicsStats& s = m.stats;
    s.bodies = static_cast<int>(m.bodies.size());
    s.awakeBodies = 0;
    for (Rigidbody* b : m.bodies)
        if (!b->IsSleeping()) ++s.awakeBodies;
    s.staticGroups = 0;
    s.staticColliders = 0;
    for (PhysicsNode* n : m.nodeList) {
        if (n->inWorld) ++s.staticGroups;
        s.staticColliders += n->present;
    }
    s.triggers = static_cast<int>(m.triggers.size());
    s.triggerContacts = 0;
    for (Collider* t : m.triggers)
        s.triggerContacts += static_cast<int>(t->trigger_->inside.size());
    return s;
}

std::vector<Collider*> PhysicsWorld::AllColliders() const {
    std::vector<Collider*> out;
    ForEachCollider([&](Collider* c) { out.push_back(c); });
    return out;
}

void PhysicsWorld::FixedStep(float dt) {
    // Written as a negation so that a NaN step is turned away along with zero and negative ones.
    if (!(dt > 0.0f)) return;
    Impl& m = *impl_;
    auto started = std::chrono::steady_clock::now();

    m.ApplyMoves();
    m.Prepare();
    if (m.refilter) m.RefilterAll();
    // Bullet's damping figure depends on the step length, so it is worked out again only when that
    // length changes.
    if (m.dampingDt != dt) {
        m.dampingDt = dt;
        for (Rigidbody* b : m.bodies) b->ApplyDamping(dt);
    }

    m.moved.clear();
    m.touchingPairs = 0;
    m.collisionEnters = 0;
    // Zero substeps makes Bullet advance by exactly dt in a single step, with no time carried over
    // to the next call.
    m.world.stepSimulation(dt, 0, dt);
    m.WriteBack();
    m.ProcessTriggers();
    m.DeliverStep();

    PhysicsStats& s = m.stats;
    s.broadphasePairs = m.broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
    s.contactManifolds = m.dispatcher.getNumManifolds();
    s.touchingPairs = m.touchingPairs;
    s.triggerTests = m.triggerTests;
    s.collisionEnters = m.collisionEnters;
    s.stepMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
}

}  // namespace siphon
