// Which colliders the physics world knows: generational slots behind the
// keys that contacts and ray hits carry, joining and leaving the world, and
// the list of triggers.
#include "engine/physics/PhysicsInternal.h"

namespace siphon {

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

}  // namespace siphon
