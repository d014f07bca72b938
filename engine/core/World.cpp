// The world that runs the scenes: the live components and the order of
// their calls in a frame, activation of object trees, and destroying.
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace siphon {

World* World::current_ = nullptr;

World::World() {
    if (current_) Log::Warn("A second World was created; the newest one is current");
    current_ = this;
    // Gives the world an active scene before any load. scenes_ owns it; activeScene_ and
    // loadedOrder_ only point to it.
    auto scene = std::make_unique<Scene>("Untitled", -1);
    activeScene_ = scene.get();
    loadedOrder_.push_back(scene.get());
    scenes_.push_back(std::move(scene));
}

World::~World() {
    // Tear down every scene while this world is still current, so that
    // OnDisable and OnDestroy can reach it.
    while (!scenes_.empty()) UnloadNow(scenes_.back().get());
    // Task::Release gave up ownership of these coroutine frames, so they have to be destroyed by
    // hand.
    for (auto& task : tasks_)
        if (task.handle) task.handle.destroy();
    tasks_.clear();
    calls_.clear();
    // A newer world may have become current meanwhile and must stay so.
    if (current_ == this) current_ = nullptr;
}

World& World::Get() {
    if (!current_) {
        // The engine cannot run without a world; make one rather than crash.
        static World fallback;
        return fallback;
    }
    return *current_;
}

// Doesn't create a world as Get does, though the fallback made there counts, as its constructor
// sets current_.
bool World::Exists() {
    return current_ != nullptr;
}

// ---------------------------------------------------------------- lifecycle

World::BuildScope::BuildScope() {
    // Scopes nest by counting; components wait until the outermost one closes.
    ++World::Get().buildDepth_;
}

World::BuildScope::~BuildScope() {
    World& w = World::Get();
    if (--w.buildDepth_ > 0) return;
    // Awake may build more objects; those join the queue and wake in turn.
    for (std::size_t i = 0; i < w.awakeQueue_.size(); ++i) {
        // An earlier Awake may have destroyed this component or switched its object off. One that
        // is skipped as inactive wakes later through ActivateTree.
        Behaviour* b = w.awakeQueue_[i].Get();
        if (b && !b->destroying_ && b->gameObject_->activeInHierarchy()) w.Awaken(b);
    }
    w.awakeQueue_.clear();
}

void World::OnComponentAdded(Behaviour* b) {
    if (!b->gameObject_->activeInHierarchy()) return;  // wakes when its object is activated
    // The code that opened the scope may still be setting fields that Awake reads.
    if (buildDepth_ > 0) {
        awakeQueue_.push_back(b);
        return;
    }
    Awaken(b);
}

// Awake runs once in a component's life, even if it is disabled; the flag is set before the call
// so that re-entry can't repeat it. Since Awake may destroy the component or deactivate its
// object, both are checked again before it goes live.
void World::Awaken(Behaviour* b) {
    if (!b->awoken_) {
        b->awoken_ = true;
        b->Awake();
        if (b->destroying_ || !b->gameObject_->activeInHierarchy()) return;
    }
    if (b->enabled_) MakeLive(b);
}

// Joins the list before OnEnable, so a component that disables itself there has an entry for
// MakeDead to clear. Enabling it again before its first Start may queue it twice; RunStarts skips
// the second entry once started_ is set.
void World::MakeLive(Behaviour* b) {
    if (b->live_ || b->destroying_) return;
    b->live_ = true;
    b->liveIndex_ = static_cast<int>(live_.size());
    live_.push_back(b);
    if (!b->started_) startQueue_.push_back(b);
    b->OnEnable();
}

// Leaves a null in live_ rather than erasing, so the indices of a running pass stay valid. The
// holes are closed at once when no pass or tree teardown is under way.
void World::MakeDead(Behaviour* b) {
    if (!b->live_) return;
    b->live_ = false;
    if (b->liveIndex_ >= 0) {
        live_[static_cast<std::size_t>(b->liveIndex_)] = nullptr;
        ++liveHoles_;
        b->liveIndex_ = -1;
    }
    b->OnDisable();
    if (iterating_ == 0) CompactLive();
}

// Keeps the call order: [A, null, C] becomes [A, C], and C's liveIndex_ drops from 2 to 1. It must
// not run during a pass, which would then skip entries.
void World::CompactLive() {
    if (liveHoles_ == 0) return;
    std::size_t j = 0;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        if (!live_[i]) continue;
        live_[j] = live_[i];
        live_[j]->liveIndex_ = static_cast<int>(j);
        ++j;
    }
    live_.resize(j);
    liveHoles_ = 0;
}

void World::OnEnabledChanged(Behaviour* b) {
    // Under an inactive object only the flag changes; Awaken reads it when the tree is activated.
    if (b->destroying_ || !b->gameObject_->activeInHierarchy()) return;
    if (b->enabled_) {
        if (!b->awoken_ && buildDepth_ > 0) {
            awakeQueue_.push_back(b);
        } else if (!b->awoken_) {
            Awaken(b);
        } else {
            MakeLive(b);
        }
    } else {
        MakeDead(b);
    }
}

void World::ActivateTree(GameObject* object) {
    // An object that is itself switched off keeps everything below it asleep.
    if (!object->activeSelf_) return;
    // Components may change the hierarchy while waking; walk a snapshot.
    std::vector<Ref<Behaviour>> comps;
    for (auto& c : object->components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Behaviour* b = r.Get();
        // Checked for each component, as the Awake or OnEnable of an earlier one may have switched
        // the object off.
        if (!b || b->destroying_ || !object->activeInHierarchy()) continue;
        if (!b->awoken_ && buildDepth_ > 0) {
            awakeQueue_.push_back(b);
        } else {
            // Also right for components that woke before: Awaken then skips Awake and goes
            // straight to MakeLive.
            Awaken(b);
        }
    }
    std::vector<Ref<GameObject>> kids;
    for (Transform* t : object->transform_.children()) kids.emplace_back(t->gameObject());
    for (auto& k : kids)
        if (GameObject* child = k.Get()) ActivateTree(child);
}

void World::DeactivateTree(GameObject* object, bool isRoot) {
    if (!isRoot && !object->activeSelf_) return;  // its subtree was already inactive
    std::vector<Ref<Behaviour>> comps;
    for (auto& c : object->components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        if (Behaviour* b = r.Get()) {
            MakeDead(b);
            // Deactivating an object ends its components' tasks, whereas disabling a component
            // through OnEnabledChanged goes no further than MakeDead.
            StopCoroutines(b);
        }
    }
    std::vector<Ref<GameObject>> kids;
    for (Transform* t : object->transform_.children()) kids.emplace_back(t->gameObject());
    for (auto& k : kids)
        if (GameObject* child = k.Get()) DeactivateTree(child, false);
}

void World::OnHierarchyActiveChanged(GameObject* root, bool wasActive) {
    bool nowActive = root->activeInHierarchy();
    // Moving an object from one active parent to another ends here, without OnDisable or OnEnable.
    if (wasActive == nowActive) return;
    if (nowActive) {
        ActivateTree(root);
    } else {
        // Compact the live list once for the whole tree, not once per component.
        ++iterating_;
        DeactivateTree(root, true);
        if (--iterating_ == 0) CompactLive();
    }
}

// Walks by index because callbacks may add to live_ and make it reallocate. iterating_ holds back
// compaction, which would shift entries under the loop; when passes nest, the outermost one
// compacts.
template <class F>
void World::ForEachLive(F&& f) {
    ++iterating_;
    // Components made live during this pass wait for the next one.
    std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = live_[i];
        // A component gets no frame calls until its Start has been reached in RunStarts.
        if (b && b->started_) f(b);
    }
    --iterating_;
    if (iterating_ == 0) CompactLive();
}

void World::RunStarts() {
    // The size is read anew each round, so a component enabled by another's Start gets its own in
    // this same call.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i].Get();
        if (!b || b->started_ || !b->live_) continue;
        b->started_ = true;
        b->Start();
    }
    // Components disabled before their first frame keep waiting for Start.
    std::vector<Ref<Behaviour>> waiting;
    for (auto& r : startQueue_)
        if (Behaviour* b = r.Get(); b && !b->started_) waiting.push_back(r);
    startQueue_ = std::move(waiting);
}

void World::RunFixedUpdate() {
    ForEachLive([](Behaviour* b) { b->FixedUpdate(); });
}
void World::RunUpdate() {
    ForEachLive([](Behaviour* b) { b->Update(); });
}
void World::RunLateUpdate() {
    ForEachLive([](Behaviour* b) { b->LateUpdate(); });
}
void World::SendFocus(bool hasFocus) {
    ForEachLive([&](Behaviour* b) { b->OnApplicationFocus(hasFocus); });
}
void World::SendPause(bool paused) {
    ForEachLive([&](Behaviour* b) { b->OnApplicationPause(paused); });
}
void World::SendQuit() {
    ForEachLive([](Behaviour* b) { b->OnApplicationQuit(); });
}

// ---------------------------------------------------------------- destroying

void World::Destroy(GameObject* object) {
    if (!object || object->destroying_ || object->destroyPending_) return;
    // Keeps the object from being queued twice; it stays in use until EndFrame.
    object->destroyPending_ = true;
    destroyObjects_.emplace_back(object);
}

void World::Destroy(Behaviour* component) {
    // Components have no pending flag and may be queued twice; EndFrame passes over the second
    // entry.
    if (!component || component->destroying_) return;
    destroyComponents_.emplace_back(component);
}

void World::DestroyImmediate(GameObject* object) {
    if (!object || object->destroying_) return;
    DestroyObjectNow(object);
}

void World::DestroyImmediate(Behaviour* component) {
    if (!component || component->destroying_) return;
    DestroyComponentNow(component);
}

void World::DestroyComponentNow(Behaviour* b) {
    // Set first, so that OnDisable and OnDestroy can neither make the component live again nor
    // destroy it a second time.
    b->destroying_ = true;
    MakeDead(b);
    StopCoroutines(b);
    CancelInvokes(b);
    // A component that never woke gets no OnDestroy.
    if (b->awoken_) b->OnDestroy();
    GameObject* owner = b->gameObject_;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == b; });
    if (it != list.end()) {
        // Takes ownership out of the list first, so the component is deleted at the end of this
        // block, when the list no longer has an entry for it.
        std::unique_ptr<Behaviour> doomed = std::move(*it);
        list.erase(it);
    }
}

void World::DestroyObjectNow(GameObject* object) {
    ++iterating_;  // one compaction of the live list for the whole tree
    // Makes a Destroy of this object from its own callbacks do nothing.
    object->destroying_ = true;
    // Children first, last child first, so stacks unwind from the top.
    while (!object->transform_.children_.empty()) {
        GameObject* child = object->transform_.children_.back()->gameObject();
        if (child->destroying_) {
            // Already being torn down further up the call chain.
            object->transform_.children_.pop_back();
            continue;
        }
        DestroyObjectNow(child);
    }
    while (!object->components_.empty()) {
        Behaviour* b = object->components_.back().get();
        if (b->destroying_) {
            object->components_.pop_back();
            continue;
        }
        DestroyComponentNow(b);
    }
    // Removes the object from its parent's children_ or the scene's roots before the delete, which
    // would leave a dangling pointer there. For a child, this is also what shortens the list the
    // parent's loop is emptying.
    object->transform_.DetachFromParent();
    delete object;
    if (--iterating_ == 0) CompactLive();
}

void World::EndFrame() {
    // Destroys asked for while destroying run in the same pass.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The batch is moved out so that OnDestroy can queue more without disturbing this loop;
        // the outer loop picks those up.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : comps)
            if (Behaviour* b = r.Get(); b && !b->destroying_) DestroyComponentNow(b);
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& r : objs)
            if (GameObject* o = r.Get(); o && !o->destroying_) DestroyObjectNow(o);
    }
    // Loads come last, once the objects queued for destruction are gone.
    ProcessPendingLoads();
}

}  // namespace siphon
