// Where each collider lives in Bullet, and keeping Bullet's copy of the
// scene in step with the transforms.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace siphon {
namespace {

template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

constexpr int kStaticFlags = btCollisionObject::CF_STATIC_OBJECT;
constexpr float kFriction = 0.6f;

}  // namespace

void PhysicsWorld::Impl::DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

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

void Rigidbody::MotionState::setWorldTransform(const btTransform& t) {
    pose = t;
    if (!owner->moved_ && owner->world_) {
        owner->moved_ = true;
        owner->world_->impl_->moved.push_back(owner);
    }
}

// ---------------------------------------------------------------- registry

Collider* PhysicsWorld::Impl::Lookup(std::uint64_t key) const {
    auto slot = static_cast<std::uint32_t>(key >> 32);
    auto generation = static_cast<std::uint32_t>(key);
    if (slot == 0 || slot >= generations.size() || generations[slot] != generation) return nullptr;
    return self->colliders_[slot];
}

void PhysicsWorld::Impl::AssignSlot(Collider* c) {
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(generations.size());
        generations.push_back(1);
        self->colliders_.push_back(nullptr);
    }
    c->slot_ = slot;
    c->generation_ = generations[slot];
    self->colliders_[slot] = c;
}

void PhysicsWorld::Impl::ReleaseSlot(Collider* c) {
    if (c->slot_ == 0) return;
    ++releases;
    self->colliders_[c->slot_] = nullptr;
    if (++generations[c->slot_] == 0) generations[c->slot_] = 1;
    freeSlots.push_back(c->slot_);
    c->slot_ = 0;
    c->generation_ = 0;
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::Register(Collider* c) {
    Impl& m = *impl_;
    if (c->registered_) return;
    c->world_ = this;
    c->registered_ = true;
    m.AssignSlot(c);
    c->insideCount_ = 0;  // a fresh registration is in no trigger yet
    if (c->isTrigger_) m.AddToTriggerList(c);
    // A tile coming back to a sleeping chunk is still in the chunk's
    // compound: putting it back costs nothing.
    PhysicsNode* n = c->node_;
    if (c->placement_ == Impl::Placement::Static && c->child_ >= 0 && !c->queued_ && !c->present_ &&
        !c->shapeDirty_ && !c->isTrigger_ && n && n->key == Impl::GroupKeyOf(c->transform()) &&
        c->transform().version() == c->syncedVersion_) {
        c->present_ = true;
        ++n->present;
        --n->absent;
        m.MarkNodeDirty(n);
        return;
    }
    m.MarkPending(c);
}

void PhysicsWorld::Unregister(Collider* c) {
    Impl& m = *impl_;
    if (!c->registered_) return;
    std::vector<Impl::Event> exits;
    m.ExitAllFor(c, exits);
    m.RemoveFromTriggerList(c);
    m.ReleaseSlot(c);
    c->registered_ = false;
    switch (c->placement_) {
        case Impl::Placement::Static:
            if (c->queued_) {
                m.Leave(c);
            } else if (c->child_ >= 0 && c->present_) {
                // Keep it in the compound: a chunk put to sleep and woken
                // again should not rebuild its tree.
                c->present_ = false;
                --c->node_->present;
                ++c->node_->absent;
                m.MarkNodeDirty(c->node_);
            }
            break;
        case Impl::Placement::None:
            break;
        default:
            m.Leave(c);
            break;
    }
    if (!m.shuttingDown) m.Deliver(exits);
}

void PhysicsWorld::Forget(Collider* c) {
    Impl& m = *impl_;
    if (c->registered_) Unregister(c);
    if (c->placement_ == Impl::Placement::Static && c->child_ >= 0 && !c->queued_) {
        // Bullet's compound still points at the shape: keep it until the next
        // flush drops the child, without walking the compound now.
        PhysicsNode* n = c->node_;
        n->children[static_cast<std::size_t>(c->child_)] = nullptr;
        --n->absent;
        ++n->dead;
        if (c->shape_) c->shape_->setUserPointer(nullptr);
        m.graveyard.push_back(std::move(c->shape_));
        m.MarkNodeDirty(n);
        c->placement_ = Impl::Placement::None;
        c->node_ = nullptr;
        c->child_ = -1;
    } else if (c->placement_ != Impl::Placement::None) {
        m.Leave(c);
    }
    c->world_ = nullptr;
}

void PhysicsWorld::ShapeChanged(Collider* c) {
    impl_->MarkPending(c);
}

void PhysicsWorld::TriggerChanged(Collider* c) {
    Impl& m = *impl_;
    // It no longer plays its old part: what it was in, or held, ends now.
    std::vector<Impl::Event> exits;
    m.ExitAllFor(c, exits);
    if (c->isTrigger_) {
        m.AddToTriggerList(c);
    } else {
        m.RemoveFromTriggerList(c);
    }
    m.MarkPending(c);
    m.Deliver(exits);
}

void PhysicsWorld::Impl::MarkPending(Collider* c) {
    if (c->pending_) return;
    c->pending_ = true;
    pending.emplace_back(c);
}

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
        if (n->keyObject.Get() == key->gameObject()) return n;
        // A node of an object that is gone, whose address a new one took:
        // retire it, its last members leave at the next sync.
        n->key = nullptr;
        it->second.release();
        nodes.erase(it);
    }
    auto owned = std::make_unique<PhysicsNode>();
    PhysicsNode* n = owned.get();
    n->key = key;
    n->keyObject = key->gameObject();
    n->seen = key->subtreeVersion();
    n->listIndex = static_cast<int>(nodeList.size());
    nodeList.push_back(n);
    nodes.emplace(key, std::move(owned));
    return n;
}

void PhysicsWorld::Impl::DestroyNode(PhysicsNode* n) {
    if (n->inWorld) world.removeCollisionObject(n->object.get());
    n->inWorld = false;
    auto last = nodeList.back();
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

void PhysicsWorld::Impl::Resolve(Collider* c) {
    if (!c->registered_ || !c->gameObject()) return;
    Transform& t = c->transform();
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
    bool byBody = want == Impl::Placement::Body || (want == Impl::Placement::Trigger && body);
    Rigidbody* wantBody = byBody || want == Impl::Placement::Trigger ? body : nullptr;
    Transform* wantKey = byBody || want == Impl::Placement::None ? nullptr : key;
    Transform* haveKey = c->node_ ? c->node_->key : nullptr;

    if (want == c->placement_ && wantBody == c->body_ && wantKey == haveKey) {
        // Same place: only the pose may have changed.
        switch (want) {
            case Impl::Placement::Static:
                if (c->child_ >= 0 && !c->queued_) {
                    PhysicsNode* n = c->node_;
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

void PhysicsWorld::Impl::Leave(Collider* c) {
    switch (c->placement_) {
        case Impl::Placement::Static: {
            PhysicsNode* n = c->node_;
            if (c->queued_) {
                auto i = static_cast<std::size_t>(c->child_);
                n->adds[i] = n->adds.back();
                n->adds[i]->child_ = c->child_;
                n->adds.pop_back();
                if (c->present_) --n->present;
            } else if (c->child_ >= 0) {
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

void PhysicsWorld::Impl::AddToTriggerList(Collider* c) {
    if (!c->trigger_) c->trigger_ = std::make_unique<TriggerState>();
    if (c->trigger_->listIndex >= 0) return;
    c->trigger_->listIndex = static_cast<int>(triggers.size());
    triggers.push_back(c);
}

void PhysicsWorld::Impl::RemoveFromTriggerList(Collider* c) {
    int i = c->trigger_ ? c->trigger_->listIndex : -1;
    if (i < 0) return;
    Collider* last = triggers.back();
    triggers[static_cast<std::size_t>(i)] = last;
    last->trigger_->listIndex = i;
    triggers.pop_back();
    c->trigger_->listIndex = -1;
}

void PhysicsWorld::Impl::AddOwnObject(Collider* c, int kind) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c->shape_.get());
    object->setUserIndex(kind);
    object->setUserPointer(c);
    int flags = kStaticFlags;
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
    if (c->trigger_) c->trigger_->candidates.clear();
}

void PhysicsWorld::Impl::PlaceOwnObject(Collider* c) {
    if (!c->object_) return;
    c->object_->setWorldTransform(ShapeTransform(c));
    world.updateSingleAabb(c->object_.get());
}

// ---------------------------------------------------------------- static groups

void PhysicsWorld::Impl::AddWake(PhysicsNode* n, const btVector3& min, const btVector3& max) {
    if (!n->hasWake) {
        n->wakeMin = min;
        n->wakeMax = max;
        n->hasWake = true;
    } else {
        n->wakeMin.setMin(min);
        n->wakeMax.setMax(max);
    }
}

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
    btVector3 pad(0.05f, 0.05f, 0.05f);
    broadphase.aabbTest(min - pad, max + pad, waker);
}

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
    AddWake(n, leaf->volume.Mins(), leaf->volume.Maxs());
    n->membersChanged = true;
}

void PhysicsWorld::Impl::RemoveChild(PhysicsNode* n, int index) {
    auto i = static_cast<std::size_t>(index);
    const btDbvtNode* leaf = n->shape->getChildList()[index].m_node;
    AddWake(n, leaf->volume.Mins(), leaf->volume.Maxs());
    // Bullet moves the last child into the hole; so do we.
    n->shape->removeChildShapeByIndex(index);
    n->children[i] = n->children.back();
    n->children.pop_back();
    if (i < n->children.size() && n->children[i]) n->children[i]->child_ = index;
    n->membersChanged = true;
}

void PhysicsWorld::Impl::FlushNode(PhysicsNode* n) {
    n->dirty = false;
    if (n->Empty()) {
        DestroyNode(n);
        return;
    }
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
    if (n->hasWake) {
        WakeBodiesIn(n->wakeMin, n->wakeMax);
        n->hasWake = false;
    }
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
    b->ApplyGravity(m.gravity);
    PhysicsNode* n = m.NodeFor(Impl::GroupKeyOf(b->transform()));
    n->bodies.push_back(b);
    b->node_ = n;
    b->syncedVersion_ = t.version();
    b->syncedSubtree_ = t.subtreeVersion();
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
    b->ApplyMassAndFlags();
    m.world.addRigidBody(b->body_.get(), btBroadphaseProxy::AllFilter,
                         btBroadphaseProxy::AllFilter);
    b->ApplyGravity(m.gravity);
    b->body_->activate(true);
}

void PhysicsWorld::RequestMove(Rigidbody* b) {
    impl_->moveRequests.emplace_back(b);
}

void PhysicsWorld::Impl::RebuildBody(Rigidbody* b) {
    b->shapeDirty_ = false;
    if (!b->registered_) return;
    btRigidBody& rb = *b->body_;
    const Transform& t = b->transform();
    btTransform bodyPose = ToBt(t.rotation(), t.position());
    auto& list = b->colliders_;
    btCollisionShape* shape;
    std::unique_ptr<btCompoundShape> compound;
    if (list.size() == 1 && &list[0]->transform() == &t && list[0]->center_ == Vec3(0.0f)) {
        shape = list[0]->shape_.get();  // the common case: no compound needed
    } else {
        compound =
            std::make_unique<btCompoundShape>(list.size() > 8, static_cast<int>(list.size()));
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
        if ((local.getOrigin() - old.getOrigin()).length2() > 1e-10f ||
            !(local.getBasis() == old.getBasis())) {
            b->compound_->updateChildTransform(static_cast<int>(i), local, false);
            changed = true;
        }
    }
    if (changed) {
        b->compound_->recalculateLocalAabb();
        world.updateSingleAabb(b->body_.get());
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
    Flush();
}

void PhysicsWorld::Impl::Sync() {
    for (std::size_t i = 0; i < nodeList.size(); ++i) {
        PhysicsNode* n = nodeList[i];
        if (!n->key || !n->keyObject) {
            // Its parent is gone; whatever is still listed moved away before.
            for (Collider* c : n->children)
                if (c && c->registered_) MarkPending(c);
            for (Collider* c : n->adds) MarkPending(c);
            for (Collider* c : n->watched) MarkPending(c);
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
    const btDbvtNode* leaf = n->shape->getChildList()[c->child_].m_node;
    AddWake(n, leaf->volume.Mins(), leaf->volume.Maxs());
    n->shape->updateChildTransform(c->child_, ShapeTransform(c), false);
    AddWake(n, leaf->volume.Mins(), leaf->volume.Maxs());
    n->boundsDirty = true;
    MarkNodeDirty(n);
}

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
        if (!b->isKinematic_) rb.setInterpolationWorldTransform(pose);
        rb.activate(true);
        world.updateSingleAabb(&rb);
        b->syncedVersion_ = t.version();
        if (b->node_ && GroupKeyOf(b->transform()) != b->node_->key) {
            EraseValue(b->node_->bodies, b);
            MarkNodeDirty(b->node_);
            b->node_ = NodeFor(GroupKeyOf(b->transform()));
            b->node_->bodies.push_back(b);
        }
    }
    UpdateBodyChildren(b);
    for (Collider* c : b->triggers_) {
        PlaceOwnObject(c);
        c->syncedVersion_ = c->transform().version();
    }
    b->syncedSubtree_ = t.subtreeVersion();
}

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
        b->moved_ = false;
        if (!b->registered_ || b->isKinematic_) continue;
        Transform& t = b->transform();
        const btTransform& pose = b->motion_->pose;
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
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

void PhysicsWorld::Impl::RefilterAll() {
    refilter = false;
    for (Rigidbody* b : bodies) world.refreshBroadphaseProxy(b->body_.get());
    for (Collider* t : triggers)
        if (t->object_) world.refreshBroadphaseProxy(t->object_.get());
}

}  // namespace siphon
