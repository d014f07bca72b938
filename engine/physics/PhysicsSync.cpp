// Keeping Bullet's copy of the scene in step with the transforms before a
// step, and writing the moved bodies back after it.
#include "engine/physics/PhysicsInternal.h"

namespace siphon {
// Sleeping bodies are passed over as well as static and kinematic ones, so they get neither
// damping nor a new predicted pose.
void PhysicsWorld::Impl::DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

// The pose is overwritten on every call, but moved_ lets the body into the list only once. After
// several substeps WriteBack() therefore sees one entry with the last pose.
void Rigidbody::MotionState::setWorldTransform(const btTransform& t) {
    pose = t;
    if (!owner->moved_ && owner->world_) {
        owner->moved_ = true;
        owner->world_->impl_->moved.push_back(owner);
    }
}

// ---------------------------------------------------------------- sync

void PhysicsWorld::Impl::Prepare() {
    // Placing can reveal moves (a tile re-parented) and syncing can queue
    // placements; a few rounds settle every case we know.
    for (int round = 0; round < 3; ++round) {
        Flush();
        Sync();
        if (pending.empty() && dirtyNodes.empty() && dirtyBodies.empty()) break;
    }
    // If the third round still left work queued, it is placed here before the caller steps or
    // queries.
    Flush();
}

// Versions are compared from coarse to fine: a group whose subtree version is unchanged is skipped
// whole, and inside a changed one only colliders and bodies with a new version are touched.
void PhysicsWorld::Impl::Sync() {
    for (std::size_t i = 0; i < nodeList.size(); ++i) {
        PhysicsNode* n = nodeList[i];
        if (!n->key || !n->keyObject) {
            // Its parent is gone; whatever is still listed moved away before.
            for (Collider* c : n->children)
                if (c && c->registered_) MarkPending(c);
            for (Collider* c : n->adds) MarkPending(c);
            for (Collider* c : n->watched) MarkPending(c);
            // Bodies are not queued like colliders. Each goes straight to the group of its current
            // parent, and the old list is emptied afterwards.
            for (Rigidbody* b : n->bodies) {
                b->node_ = NodeFor(GroupKeyOf(b->transform()));
                b->node_->bodies.push_back(b);
            }
            n->bodies.clear();
            MarkNodeDirty(n);
            continue;
        }
        std::uint64_t v = n->key->subtreeVersion();
        if (v == n->seen) continue;
        n->seen = v;
        for (Collider* c : n->children)
            if (c && c->present_ && c->transform().version() != c->syncedVersion_) SyncStatic(n, c);
        for (Collider* c : n->watched)
            if (c->transform().version() != c->syncedVersion_) SyncOwn(c);
        for (std::size_t k = 0; k < n->bodies.size(); ++k) {
            Rigidbody* b = n->bodies[k];
            // The subtree version also covers the colliders below the body, so moving just a child
            // brings the body here too.
            if (b->transform().subtreeVersion() != b->syncedSubtree_) SyncBody(b);
        }
    }
}

void PhysicsWorld::Impl::SyncStatic(PhysicsNode* n, Collider* c) {
    Transform& t = c->transform();
    c->syncedVersion_ = t.version();
    if (GroupKeyOf(t) != n->key || t.lossyScale() != c->builtScale_) {
        MarkPending(c);  // re-parented or rescaled: placed afresh
        return;
    }
    // The leaf survives the update and its volume changes in place, so the same pointer gives the
    // old bounds before and the new ones after. Both are recorded, because a body resting on the
    // old spot may be nowhere near the new one.
    const btDbvtNode* leaf = n->shape->getChildList()[c->child_].m_node;
    AddWake(n, leaf->volume.Mins(), leaf->volume.Maxs());
    // False skips recomputing the compound's overall bounds for each moved child; boundsDirty
    // records that this is still owed.
    n->shape->updateChildTransform(c->child_, ShapeTransform(c), false);
    AddWake(n, leaf->volume.Mins(), leaf->volume.Maxs());
    n->boundsDirty = true;
    MarkNodeDirty(n);
}

// For colliders with a collision object of their own. A new group or scale needs a fresh
// placement; otherwise moving the object is enough.
void PhysicsWorld::Impl::SyncOwn(Collider* c) {
    Transform& t = c->transform();
    c->syncedVersion_ = t.version();
    if ((c->node_ && GroupKeyOf(t) != c->node_->key) || t.lossyScale() != c->builtScale_) {
        MarkPending(c);
        return;
    }
    PlaceOwnObject(c);
}

void PhysicsWorld::Impl::SyncBody(Rigidbody* b) {
    const Transform& t = b->transform();
    btRigidBody& rb = *b->body_;
    if (t.version() != b->syncedVersion_) {
        // Moved by hand: a kinematic body travels there in the coming step,
        // a dynamic one is put there and keeps its velocity.
        btTransform pose = ToBt(t.rotation(), t.position());
        rb.setWorldTransform(pose);
        b->motion_->pose = pose;
        // Bullet derives a kinematic body's velocity from the gap between this transform and the
        // new pose, so 0.1 units in a 0.02 second step gives 5 units per second. A dynamic body's
        // prediction starts from it, and a stale value would start at the old place.
        if (!b->isKinematic_) rb.setInterpolationWorldTransform(pose);
        rb.activate(true);
        // Refreshes the bounds at once, so a query made before the next step finds the body where
        // it now is.
        world.updateSingleAabb(&rb);
        b->syncedVersion_ = t.version();
        if (b->node_ && GroupKeyOf(b->transform()) != b->node_->key) {
            EraseValue(b->node_->bodies, b);
            MarkNodeDirty(b->node_);
            b->node_ = NodeFor(GroupKeyOf(b->transform()));
            b->node_->bodies.push_back(b);
        }
    }
    // Runs even if the body itself stayed put, since a child collider may have moved under it.
    UpdateBodyChildren(b);
    for (Collider* c : b->triggers_) {
        PlaceOwnObject(c);
        c->syncedVersion_ = c->transform().version();
    }
    b->syncedSubtree_ = t.subtreeVersion();
}

// Writes to the transforms, not to Bullet, so the changed version makes SyncBody() carry the move
// over. Bodies that no longer exist are skipped, and clearing hasMove_ makes a repeated request
// harmless.
void PhysicsWorld::Impl::ApplyMoves() {
    for (auto& ref : moveRequests) {
        Rigidbody* b = ref.Get();
        if (!b || !b->hasMove_) continue;
        b->hasMove_ = false;
        Transform& t = b->transform();
        if (b->movesRotation_) t.SetRotation(b->moveRotation_);
        if (b->movesPosition_) t.SetPosition(b->movePosition_);
        b->movesPosition_ = b->movesRotation_ = false;
    }
    moveRequests.clear();
}

void PhysicsWorld::Impl::WriteBack() {
    for (Rigidbody* b : moved) {
        // Cleared before the checks below, or a skipped body could never be listed again.
        b->moved_ = false;
        if (!b->registered_ || b->isKinematic_) continue;
        Transform& t = b->transform();
        const btTransform& pose = b->motion_->pose;
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Recording the versions after the write keeps the next Sync() from taking it for a move
        // by hand, which would activate the body each time and keep it from falling asleep.
        b->syncedVersion_ = t.version();
        b->syncedSubtree_ = t.subtreeVersion();
        for (Collider* c : b->triggers_) {
            PlaceOwnObject(c);
            c->syncedVersion_ = c->transform().version();
            bodyTriggerMoved = true;
        }
        // We moved it ourselves; its group need not look again.
        if (PhysicsNode* n = b->node_; n && n->key) n->seen = n->key->subtreeVersion();
    }
    moved.clear();
    if (bodyTriggerMoved) {
        // Triggers riding on bodies look for contacts where the bodies are now.
        broadphase.calculateOverlappingPairs(&dispatcher);
        bodyTriggerMoved = false;
    }
}

// Bullet checks filters when a pair is formed, so a changed rule does not reach existing pairs.
// Refreshing a proxy drops its pairs and lets them be found again under the current rules.
void PhysicsWorld::Impl::RefilterAll() {
    refilter = false;
    for (Rigidbody* b : bodies) world.refreshBroadphaseProxy(b->body_.get());
    for (Collider* t : triggers)
        if (t->object_) world.refreshBroadphaseProxy(t->object_.get());
}

}  // namespace siphon
