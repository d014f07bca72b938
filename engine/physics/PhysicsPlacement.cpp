// Where each collider lives in Bullet: a static group's compound, a body's
// compound or an object of its own, rebuilt only when something changed.
#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace siphon {
namespace {

// Starting flags for group compounds and for objects of a collider's own; AddOwnObject adds the
// no-response flag for triggers.
constexpr int kStaticFlags = btCollisionObject::CF_STATIC_OBJECT;
constexpr float kFriction = 0.6f;

}  // namespace

// Takes the bounds from the tree's root, so the cost does not grow with the number of children.
// Nothing here tracks changes: after children are added, removed or moved it must run before
// Bullet reads the bounds again, which FlushNode sees to. An empty tree gives a zero-size box at
// the origin.
void GroupShape::FitToTree() {
    const btDbvt* tree = getDynamicAabbTree();
    if (tree && tree->m_root) {
        m_localAabbMin = tree->m_root->volume.Mins();
        m_localAabbMax = tree->m_root->volume.Maxs();
    } else {
        m_localAabbMin.setValue(0, 0, 0);
        m_localAabbMax.setValue(0, 0, 0);
    }
}

// The flag keeps a collider from being queued twice. Flush clears it before resolving, so a
// collider marked again meanwhile gets a new entry at the end of the same list.
void PhysicsWorld::Impl::MarkPending(Collider* c) {
    if (c->pending_) return;
    c->pending_ = true;
    pending.emplace_back(c);
}

// The queue holds raw pointers, so a node must not be destroyed while it is queued, except by
// FlushNode working on that very entry.
void PhysicsWorld::Impl::MarkNodeDirty(PhysicsNode* n) {
    if (n->dirty) return;
    n->dirty = true;
    dirtyNodes.push_back(n);
}

void PhysicsWorld::Impl::MarkBodyDirty(Rigidbody* b) {
    if (b->shapeDirty_) return;
    b->shapeDirty_ = true;
    dirtyBodies.emplace_back(b);
}

// Walks from the collider's own object towards the root, so the nearest registered body wins. A
// body that is not registered is passed over and the search goes on above it. Null means the
// collider belongs to no body.
Rigidbody* PhysicsWorld::Impl::FindBody(const Collider* c) {
    for (const Transform* t = &c->gameObject()->transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject()->components())
            if (auto* b = dynamic_cast<Rigidbody*>(comp.get()); b && b->registered_) return b;
    return nullptr;
}

btTransform PhysicsWorld::Impl::ShapeTransform(const Collider* c) {
    Quat rotation;
    Vec3 origin;
    c->ShapePose(rotation, origin);
    return ToBt(rotation, origin);
}

PhysicsNode* PhysicsWorld::Impl::NodeFor(Transform* key) {
    auto it = nodes.find(key);
    if (it != nodes.end()) {
        PhysicsNode* n = it->second.get();
        // The address alone does not prove identity: the handle must still lead to the object that
        // owns this transform.
        if (n->keyObject.Get() == key->gameObject()) return n;
        // A node of an object that is gone, whose address a new one took:
        // retire it, its last members leave at the next sync.
        n->key = nullptr;
        // Gives up ownership first, so that erasing the entry does not free a node its colliders
        // still point to. From here on DestroyNode deletes it by hand, which it recognises by the
        // null key.
        it->second.release();
        nodes.erase(it);
    }
    auto owned = std::make_unique<PhysicsNode>();
    PhysicsNode* n = owned.get();
    n->key = key;
    n->keyObject = key->gameObject();
    // Starting from the current version keeps a new node from looking as if it had already moved.
    n->seen = key->subtreeVersion();
    n->listIndex = static_cast<int>(nodeList.size());
    nodeList.push_back(n);
    nodes.emplace(key, std::move(owned));
    return n;
}

// Expects a node without members, since colliders and bodies keep plain pointers to it. The node
// is freed on both paths, so callers must not touch it afterwards.
void PhysicsWorld::Impl::DestroyNode(PhysicsNode* n) {
    if (n->inWorld) world.removeCollisionObject(n->object.get());
    n->inWorld = false;
    auto last = nodeList.back();
    // Fills the gap with the last node to keep removal constant-time: with five nodes, removing
    // index 1 moves the node at 4 to 1 and updates its listIndex. If the node is itself the last
    // one, it is just written over itself.
    nodeList[static_cast<std::size_t>(n->listIndex)] = last;
    last->listIndex = n->listIndex;
    nodeList.pop_back();
    if (n->key) {
        auto it = nodes.find(n->key);
        if (it != nodes.end() && it->second.get() == n) {
            nodes.erase(it);  // frees the node
            return;
        }
    }
    delete n;  // a retired node
}

// The order matters. Resolving colliders marks bodies and nodes dirty, so those lists are worked
// off afterwards, and the graveyard goes last because old compounds may point at retired shapes
// until their bodies are rebuilt. The loops use indices since a list may grow, and so reallocate,
// while it is being walked.
void PhysicsWorld::Impl::Flush() {
    for (std::size_t i = 0; i < pending.size(); ++i) {
        Collider* c = pending[i].Get();
        if (!c || !c->pending_) continue;
        c->pending_ = false;
        Resolve(c);
    }
    pending.clear();
    for (std::size_t i = 0; i < dirtyBodies.size(); ++i)
        if (Rigidbody* b = dirtyBodies[i].Get(); b && b->shapeDirty_) RebuildBody(b);
    dirtyBodies.clear();
    for (std::size_t i = 0; i < dirtyNodes.size(); ++i) FlushNode(dirtyNodes[i]);
    dirtyNodes.clear();
    graveyard.clear();
}

// Decides where a collider belongs and moves it only if that differs from where it is.
// Unregistered colliders are ignored, so whoever takes one out of the world must deal with its old
// placement separately.
void PhysicsWorld::Impl::Resolve(Collider* c) {
    if (!c->registered_ || !c->gameObject()) return;
    Transform& t = c->transform();
    // Scale is baked into the Bullet shape, so a new scale needs a new shape. RebuildShape also
    // leaves the old place, which sends any collider that gets a shape through Enter below.
    if (c->shapeDirty_ || !c->shape_ || t.lossyScale() != c->builtScale_) RebuildShape(c);

    Rigidbody* body = FindBody(c);
    Transform* key = GroupKeyOf(t);
    Placement want;
    if (!c->shape_) {
        want = Impl::Placement::None;  // an empty mesh
    } else if (c->type_ == ColliderType::Mesh) {
        if (body) {
            Log::Warn(
                "MeshCollider on {} is under a Rigidbody; static meshes cannot move, so it is left "
                "out",
                c->name());
        }
        want = body ? Impl::Placement::None : Impl::Placement::Mesh;
    } else if (c->isTrigger_) {
        want = Impl::Placement::Trigger;
    } else {
        want = body ? Impl::Placement::Body : Impl::Placement::Static;
    }
    // Membership hangs on either a body or a node, not both. A solid or trigger under a body has
    // wantBody set and no key; a static solid, a mesh or a free trigger has a key and no body;
    // None has neither.
    bool byBody = want == Impl::Placement::Body || (want == Impl::Placement::Trigger && body);
    Rigidbody* wantBody = byBody || want == Impl::Placement::Trigger ? body : nullptr;
    Transform* wantKey = byBody || want == Impl::Placement::None ? nullptr : key;
    // A retired node has a null key, which cannot equal the key a static collider, mesh or free
    // trigger wants. Its members therefore take the full move below and end up in a fresh node.
    Transform* haveKey = c->node_ ? c->node_->key : nullptr;

    if (want == c->placement_ && wantBody == c->body_ && wantKey == haveKey) {
        // Same place: only the pose may have changed.
        switch (want) {
            case Impl::Placement::Static:
                // A collider still queued needs nothing here, because AddChild reads its pose only
                // when the node is flushed.
                if (c->child_ >= 0 && !c->queued_) {
                    PhysicsNode* n = c->node_;
                    // The collider was out of the world but its shape stayed in the compound, so
                    // coming back only shifts it from the absent count to the present one.
                    if (!c->present_) {
                        c->present_ = true;
                        ++n->present;
                        --n->absent;
                    }
                    SyncStatic(n, c);
                    MarkNodeDirty(n);
                }
                break;
            case Impl::Placement::Trigger:
            case Impl::Placement::Mesh:
                PlaceOwnObject(c);
                break;
            case Impl::Placement::Body:
                MarkBodyDirty(c->body_);
                break;
            case Impl::Placement::None:
                break;
        }
        c->syncedVersion_ = t.version();
        return;
    }
    Leave(c);
    Enter(c, want, wantBody, wantKey);
    c->syncedVersion_ = t.version();
}

// Leaves the old place first, while the old shape still exists for the bounds and Bullet objects
// that use it. A body's compound may refer to that shape until RebuildBody runs, so it waits in
// the graveyard instead of being freed at once.
void PhysicsWorld::Impl::RebuildShape(Collider* c) {
    Leave(c);
    if (c->shape_) {
        c->shape_->setUserPointer(nullptr);
        graveyard.push_back(std::move(c->shape_));
    }
    Vec3 scale = c->transform().lossyScale();
    c->shape_ = c->CreateShape(scale);
    c->dims_ = c->ScaledDims(scale);
    c->builtScale_ = scale;
    c->shapeDirty_ = false;
}

// Undoes Enter for any placement and resets the collider's bookkeeping, but keeps its shape. With
// placement None it only resets the fields, so calling it twice does no harm.
void PhysicsWorld::Impl::Leave(Collider* c) {
    switch (c->placement_) {
        case Impl::Placement::Static: {
            PhysicsNode* n = c->node_;
            // While queued_ is set, child_ is an index into adds; afterwards it is an index into
            // children. The last queued collider takes the freed slot: leaving slot 0 of three
            // moves slot 2 to 0 and sets its child_ to 0.
            if (c->queued_) {
                auto i = static_cast<std::size_t>(c->child_);
                n->adds[i] = n->adds.back();
                n->adds[i]->child_ = c->child_;
                n->adds.pop_back();
                if (c->present_) --n->present;
            } else if (c->child_ >= 0) {
                // Exactly one of the two counters holds this child, and FlushNode relies on them
                // to decide whether the group is in the world.
                if (c->present_) {
                    --n->present;
                } else {
                    --n->absent;
                }
                RemoveChild(n, c->child_);
            }
            MarkNodeDirty(n);
            break;
        }
        case Impl::Placement::Body:
            EraseValue(c->body_->colliders_, c);
            MarkBodyDirty(c->body_);
            break;
        case Impl::Placement::Trigger:
            RemoveOwnObject(c);
            if (c->body_) {
                EraseValue(c->body_->triggers_, c);
            } else if (c->node_) {
                EraseValue(c->node_->watched, c);
                MarkNodeDirty(c->node_);
            }
            break;
        case Impl::Placement::Mesh:
            RemoveOwnObject(c);
            EraseValue(c->node_->watched, c);
            MarkNodeDirty(c->node_);
            break;
        case Impl::Placement::None:
            break;
    }
    c->placement_ = Impl::Placement::None;
    c->node_ = nullptr;
    c->body_ = nullptr;
    c->child_ = -1;
    c->queued_ = false;
    c->present_ = false;
}

// Expects the fields to be reset by Leave. Triggers and meshes get their Bullet object at once,
// while solids are only listed here and reach Bullet when their node or body is flushed.
void PhysicsWorld::Impl::Enter(Collider* c, Placement want, Rigidbody* body, Transform* key) {
    c->placement_ = want;
    switch (want) {
        case Impl::Placement::Static: {
            PhysicsNode* n = NodeFor(key);
            c->node_ = n;
            c->child_ = static_cast<int>(n->adds.size());
            c->queued_ = true;
            c->present_ = true;
            n->adds.push_back(c);
            ++n->present;
            MarkNodeDirty(n);
            break;
        }
        case Impl::Placement::Body:
            c->body_ = body;
            body->colliders_.push_back(c);
            MarkBodyDirty(body);
            break;
        case Impl::Placement::Trigger:
            c->body_ = body;
            if (body) {
                body->triggers_.push_back(c);
            } else {
                c->node_ = NodeFor(key);
                c->node_->watched.push_back(c);
            }
            AddOwnObject(c, kOwnerTrigger);
            break;
        case Impl::Placement::Mesh:
            c->node_ = NodeFor(key);
            c->node_->watched.push_back(c);
            AddOwnObject(c, kOwnerMesh);
            break;
        case Impl::Placement::None:
            break;
    }
}

// Needs a built shape; Resolve gives None to colliders without one. The user index and pointer
// must be set before the object joins the world, because overlap callbacks can run during the add
// and identify it by them.
void PhysicsWorld::Impl::AddOwnObject(Collider* c, int kind) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c->shape_.get());
    object->setUserIndex(kind);
    object->setUserPointer(c);
    int flags = kStaticFlags;
    // Triggers still produce overlaps but do not push anything.
    if (kind == kOwnerTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setFriction(kFriction);
    object->setWorldTransform(ShapeTransform(c));
    // Never "active": Bullet leaves its box alone and we refresh it when it moves.
    object->forceActivationState(ISLAND_SLEEPING);
    c->object_ = std::move(object);
    world.addCollisionObject(c->object_.get(), btBroadphaseProxy::AllFilter,
                             btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::Impl::RemoveOwnObject(Collider* c) {
    if (!c->object_) return;
    world.removeCollisionObject(c->object_.get());
    c->object_.reset();
    // The candidates are plain pointers to other Bullet objects, and without an object in the
    // broadphase nothing would keep the list current.
    if (c->trigger_) c->trigger_->candidates.clear();
}

void PhysicsWorld::Impl::PlaceOwnObject(Collider* c) {
    if (!c->object_) return;
    c->object_->setWorldTransform(ShapeTransform(c));
    world.updateSingleAabb(c->object_.get());
}

// ---------------------------------------------------------------- static groups

void PhysicsWorld::Impl::AddWake(PhysicsNode* n, const btVector3& min, const btVector3& max) {
    // Grows a single box, and the flag is needed because the corners hold no meaningful value
    // before the first call. Changes far apart also cover the space between them: x ranges 0 to 1
    // and 10 to 11 become 0 to 11.
    if (!n->hasWake) {
        n->wakeMin = min;
        n->wakeMax = max;
        n->hasWake = true;
    } else {
        n->wakeMin.setMin(min);
        n->wakeMax.setMax(max);
    }
}

// Finds bodies through the broadphase, so it tests boxes and not exact shapes; waking a body too
// many only costs time. Kinematic bodies are skipped.
void PhysicsWorld::Impl::WakeBodiesIn(const btVector3& min, const btVector3& max) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (o->getUserIndex() == kOwnerBody) {
                auto* b = static_cast<Rigidbody*>(o->getUserPointer());
                if (!b->isKinematic_) b->body_->activate();
            }
            return true;
        }
    } waker;
    // Bodies resting against the region may not quite overlap it. With a top at y = 1, anything
    // whose box reaches down to 1.05 is still woken.
    btVector3 pad(0.05f, 0.05f, 0.05f);
    broadphase.aabbTest(min - pad, max + pad, waker);
}

// Builds the compound and its object on the first child. The object is left at Bullet's identity
// transform, so a child's world pose serves directly as its local one. The index in children must
// match the index in the compound, since TestObject looks colliders up by the leaf's index.
void PhysicsWorld::Impl::AddChild(PhysicsNode* n, Collider* c) {
    if (!n->shape) {
        n->shape = std::make_unique<GroupShape>();
        n->object = std::make_unique<btCollisionObject>();
        n->object->setCollisionShape(n->shape.get());
        n->object->setUserIndex(kOwnerGroup);
        n->object->setUserPointer(n);
        n->object->setCollisionFlags(kStaticFlags);
        n->object->setFriction(kFriction);
        n->object->forceActivationState(ISLAND_SLEEPING);
    }
    n->shape->addChildShape(ShapeTransform(c), c->shape_.get());
    c->child_ = static_cast<int>(n->children.size());
    c->queued_ = false;
    n->children.push_back(c);
    const btDbvtNode* leaf = n->shape->getChildList()[c->child_].m_node;
    // Bodies near the new child must wake too, or they would sleep on while overlapping it.
    AddWake(n, leaf->volume.Mins(), leaf->volume.Maxs());
    n->membersChanged = true;
}

// Handles the compound, the children list and the wake region only. The caller adjusts the
// present, absent or dead count and the fields of the removed collider.
void PhysicsWorld::Impl::RemoveChild(PhysicsNode* n, int index) {
    auto i = static_cast<std::size_t>(index);
    // The bounds are read before the removal, which frees the leaf.
    const btDbvtNode* leaf = n->shape->getChildList()[index].m_node;
    AddWake(n, leaf->volume.Mins(), leaf->volume.Maxs());
    // Bullet moves the last child into the hole; so do we.
    n->shape->removeChildShapeByIndex(index);
    n->children[i] = n->children.back();
    n->children.pop_back();
    // When the last child itself was removed nothing moved into the hole, and a null entry is a
    // destroyed collider with no index to update.
    if (i < n->children.size() && n->children[i]) n->children[i]->child_ = index;
    n->membersChanged = true;
}

// Applies all queued changes of one group at once, so bounds and broadphase are updated once
// however many children changed. It may free the node at either end.
void PhysicsWorld::Impl::FlushNode(PhysicsNode* n) {
    n->dirty = false;
    if (n->Empty()) {
        DestroyNode(n);
        return;
    }
    // The group is in the world while at least one member wants to be. With none, absent children
    // stay in the compound, so bringing the whole group back needs no rebuild; once only some are
    // back, the rest are taken out.
    bool awake = n->present > 0;
    if (n->dead > 0 || (awake && n->absent > 0)) {
        // From the back, so the child Bullet swaps into a hole is one already seen.
        for (int i = static_cast<int>(n->children.size()) - 1; i >= 0; --i) {
            Collider* c = n->children[static_cast<std::size_t>(i)];
            if (!c) {
                RemoveChild(n, i);
                --n->dead;
            } else if (!c->present_ && awake) {
                RemoveChild(n, i);
                --n->absent;
                // The collider forgets the node, so if it returns, Resolve sends it through Enter
                // as a new member.
                c->placement_ = Impl::Placement::None;
                c->node_ = nullptr;
                c->child_ = -1;
            }
        }
    }
    for (Collider* c : n->adds) AddChild(n, c);
    n->adds.clear();

    if (!awake || n->children.empty()) {
        if (n->inWorld) {
            // Whatever lay on the group falls now.
            btVector3 min, max;
            n->object->getCollisionShape()->getAabb(n->object->getWorldTransform(), min, max);
            AddWake(n, min, max);
            world.removeCollisionObject(n->object.get());
            n->inWorld = false;
        }
    } else {
        // No entry can be null here: dead children were removed above, and so were absent ones,
        // because the group is awake.
        if (n->membersChanged) {
            n->layerBits = 0;
            for (Collider* c : n->children)
                n->layerBits |= Physics::LayerBit(c->gameObject()->layer);
        }
        bool reshaped = n->membersChanged || n->boundsDirty;
        if (reshaped) n->shape->FitToTree();
        if (!n->inWorld) {
            world.addCollisionObject(n->object.get(), btBroadphaseProxy::AllFilter,
                                     btBroadphaseProxy::AllFilter);
            n->inWorld = true;
        } else if (reshaped) {
            world.updateSingleAabb(n->object.get());
        }
    }
    n->membersChanged = false;
    n->boundsDirty = false;
    // Waking comes after the world has been updated, and it covers every region gathered since the
    // last flush.
    if (n->hasWake) {
        WakeBodiesIn(n->wakeMin, n->wakeMax);
        n->hasWake = false;
    }
    // The group may have held nothing but dead children, in which case it has only now become
    // empty.
    if (n->Empty()) DestroyNode(n);
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::AddBody(Rigidbody* b) {
    Impl& m = *impl_;
    if (b->registered_) return;
    b->world_ = this;
    b->registered_ = true;
    const Transform& t = b->transform();
    btTransform pose = ToBt(t.rotation(), t.position());
    btRigidBody& rb = *b->body_;
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    b->motion_->pose = pose;
    b->compound_ = std::make_unique<btCompoundShape>(false, 0);
    rb.setCollisionShape(b->compound_.get());
    b->ApplyMassAndFlags();
    b->ApplyDamping(b->StepForDamping());
    rb.setUserIndex(kOwnerBody);
    rb.setUserPointer(b);
    b->listIndex_ = static_cast<int>(m.bodies.size());
    m.bodies.push_back(b);
    m.world.addRigidBody(&rb, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // Bullet gives a body the world's own gravity when it is added, so this has to come after
    // addRigidBody.
    b->ApplyGravity(m.gravity);
    PhysicsNode* n = m.NodeFor(Impl::GroupKeyOf(b->transform()));
    n->bodies.push_back(b);
    b->node_ = n;
    b->syncedVersion_ = t.version();
    b->syncedSubtree_ = t.subtreeVersion();
    // A flag left over from an earlier registration would make MarkBodyDirty return without
    // queuing the body.
    b->shapeDirty_ = false;
    m.MarkBodyDirty(b);
    // Colliders already in the world below us now move with us.
    for (Collider* c : b->gameObject()->GetComponentsInChildren<Collider>())
        if (c->registered_) m.MarkPending(c);
    rb.activate(true);
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    Impl& m = *impl_;
    if (!b->registered_) return;
    btRigidBody& rb = *b->body_;
    m.world.removeRigidBody(&rb);
    // Does by hand what Leave would do, because Leave erases from the very lists being walked
    // below. Colliders still registered are queued, and the next flush finds them another body or
    // a static group.
    auto detach = [&](Collider* c) {
        if (c->placement_ == Impl::Placement::Trigger) m.RemoveOwnObject(c);
        c->placement_ = Impl::Placement::None;
        c->body_ = nullptr;
        if (c->registered_) m.MarkPending(c);
    };
    for (Collider* c : b->colliders_) detach(c);
    for (Collider* c : b->triggers_) detach(c);
    b->colliders_.clear();
    b->triggers_.clear();
    // The old shape may point at colliders that are about to go.
    auto empty = std::make_unique<btCompoundShape>(false, 0);
    rb.setCollisionShape(empty.get());
    if (b->compound_) m.graveyard.push_back(std::move(b->compound_));
    b->compound_ = std::move(empty);
    if (PhysicsNode* n = b->node_) {
        EraseValue(n->bodies, b);
        m.MarkNodeDirty(n);
        b->node_ = nullptr;
    }
    Rigidbody* last = m.bodies.back();
    m.bodies[static_cast<std::size_t>(b->listIndex_)] = last;
    last->listIndex_ = b->listIndex_;
    m.bodies.pop_back();
    b->listIndex_ = -1;
    b->registered_ = false;
    b->moved_ = false;
    b->world_ = nullptr;
}

void PhysicsWorld::BodyChanged(Rigidbody* b) {
    Impl& m = *impl_;
    if (!b->registered_) return;
    // Bullet sorts bodies into dynamic and kinematic when they are added.
    m.world.removeRigidBody(b->body_.get());
    // The flags have to change while the body is out of the world, and gravity is applied again
    // because adding the body resets it.
    b->ApplyMassAndFlags();
    m.world.addRigidBody(b->body_.get(), btBroadphaseProxy::AllFilter,
                         btBroadphaseProxy::AllFilter);
    b->ApplyGravity(m.gravity);
    b->body_->activate(true);
}

void PhysicsWorld::RequestMove(Rigidbody* b) {
    // Duplicates are not filtered, so one body can be listed several times.
    impl_->moveRequests.emplace_back(b);
}

// Makes the body's shape from its current collider list; an empty list gives an empty compound.
// The old compound goes to the graveyard because cached contact algorithms may use it until the
// pairs are cleaned below.
void PhysicsWorld::Impl::RebuildBody(Rigidbody* b) {
    b->shapeDirty_ = false;
    if (!b->registered_) return;
    btRigidBody& rb = *b->body_;
    const Transform& t = b->transform();
    btTransform bodyPose = ToBt(t.rotation(), t.position());
    auto& list = b->colliders_;
    btCollisionShape* shape;
    std::unique_ptr<btCompoundShape> compound;
    // One collider on the body's own object with no centre offset has the same pose as the body,
    // so its shape is used directly and compound_ stays null.
    if (list.size() == 1 && &list[0]->transform() == &t && list[0]->center_ == Vec3(0.0f)) {
        shape = list[0]->shape_.get();  // the common case: no compound needed
    } else {
        // A bounds tree is built only from nine children up; eight or fewer are tested one by one.
        compound =
            std::make_unique<btCompoundShape>(list.size() > 8, static_cast<int>(list.size()));
        // Child poses are relative to the body, so each world pose is multiplied by the inverse of
        // the body's.
        btTransform toBody = bodyPose.inverse();
        for (Collider* c : list)
            compound->addChildShape(toBody * ShapeTransform(c), c->shape_.get());
        shape = compound.get();
    }
    rb.setCollisionShape(shape);
    if (b->compound_) graveyard.push_back(std::move(b->compound_));
    b->compound_ = std::move(compound);
    if (rb.getBroadphaseHandle()) {
        // The pairs' contact algorithms were made for the old shape.
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(rb.getBroadphaseHandle(),
                                                                  &dispatcher);
        world.updateSingleAabb(&rb);
    }
    b->ApplyMassAndFlags();
}

// Refreshes child poses in place, without a new compound. It does nothing for a body using its
// collider's shape directly, or when the counts differ because a rebuild is still due.
void PhysicsWorld::Impl::UpdateBodyChildren(Rigidbody* b) {
    if (!b->compound_ ||
        b->compound_->getNumChildShapes() != static_cast<int>(b->colliders_.size()))
        return;
    const Transform& t = b->transform();
    btTransform toBody = ToBt(t.rotation(), t.position()).inverse();
    bool changed = false;
    for (std::size_t i = 0; i < b->colliders_.size(); ++i) {
        btTransform local = toBody * ShapeTransform(b->colliders_[i]);
        const btTransform& old = b->compound_->getChildTransform(static_cast<int>(i));
        // The squared limit 1e-10 ignores shifts up to 0.00001 units, such as rounding from the
        // inverse, while rotation is compared exactly.
        if ((local.getOrigin() - old.getOrigin()).length2() > 1e-10f ||
            !(local.getBasis() == old.getBasis())) {
            // Passing false puts off the bounds, which are recalculated once after the loop
            // instead of for each child.
            b->compound_->updateChildTransform(static_cast<int>(i), local, false);
            changed = true;
        }
    }
    if (changed) {
        b->compound_->recalculateLocalAabb();
        world.updateSingleAabb(b->body_.get());
    }
}

}  // namespace siphon
