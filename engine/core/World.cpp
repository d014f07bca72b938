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
    auto scene = std::make_unique<Scene>("Untitled", -1);
    activeScene_ = scene.get();
    loadedOrder_.push_back(scene.get());
    scenes_.push_back(std::move(scene));
}

World::~World() {
    // Tear down every scene while this world is still current, so that
    // OnDisable and OnDestroy can reach it.
    while (!scenes_.empty()) UnloadNow(scenes_.back().get());
    for (auto& task : tasks_)
        if (task.handle) task.handle.destroy();
    tasks_.clear();
    calls_.clear();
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

bool World::Exists() { return current_ != nullptr; }

// ---------------------------------------------------------------- lifecycle

World::BuildScope::BuildScope() { ++World::Get().buildDepth_; }

World::BuildScope::~BuildScope() {
    World& w = World::Get();
    if (--w.buildDepth_ > 0) return;
    // Awake may build more objects; those join the queue and wake in turn.
    for (std::size_t i = 0; i < w.awakeQueue_.size(); ++i) {
        Behaviour* b = w.awakeQueue_[i].Get();
        if (b && !b->destroying_ && b->gameObject_->activeInHierarchy()) w.Awaken(b);
    }
    w.awakeQueue_.clear();
}

void World::OnComponentAdded(Behaviour* b) {
    if (!b->gameObject_->activeInHierarchy()) return;  // wakes when its object is activated
    if (buildDepth_ > 0) {
        awakeQueue_.push_back(b);
        return;
    }
    Awaken(b);
}

void World::Awaken(Behaviour* b) {
    if (!b->awoken_) {
        b->awoken_ = true;
        b->Awake();
        if (b->destroying_ || !b->gameObject_->activeInHierarchy()) return;
    }
    if (b->enabled_) MakeLive(b);
}

void World::MakeLive(Behaviour* b) {
    if (b->live_ || b->destroying_) return;
    b->live_ = true;
    b->liveIndex_ = static_cast<int>(live_.size());
    live_.push_back(b);
    if (!b->started_) startQueue_.push_back(b);
    b->OnEnable();
}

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
    if (!object->activeSelf_) return;
    // Components may change the hierarchy while waking; walk a snapshot.
    std::vector<Ref<Behaviour>> comps;
    for (auto& c : object->components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Behaviour* b = r.Get();
        if (!b || b->destroying_ || !object->activeInHierarchy()) continue;
        if (!b->awoken_ && buildDepth_ > 0) {
            awakeQueue_.push_back(b);
        } else {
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

template <class F>
void World::ForEachLive(F&& f) {
    ++iterating_;
    // Components made live during this pass wait for the next one.
    std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = live_[i];
        if (b && b->started_) f(b);
    }
    --iterating_;
    if (iterating_ == 0) CompactLive();
}

void World::RunStarts() {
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
    object->destroyPending_ = true;
    destroyObjects_.emplace_back(object);
}

void World::Destroy(Behaviour* component) {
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
    b->destroying_ = true;
    MakeDead(b);
    StopCoroutines(b);
    CancelInvokes(b);
    if (b->awoken_) b->OnDestroy();
    GameObject* owner = b->gameObject_;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == b; });
    if (it != list.end()) {
        std::unique_ptr<Behaviour> doomed = std::move(*it);
        list.erase(it);
    }
}

void World::DestroyObjectNow(GameObject* object) {
    ++iterating_;  // one compaction of the live list for the whole tree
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
    object->transform_.DetachFromParent();
    delete object;
    if (--iterating_ == 0) CompactLive();
}

void World::EndFrame() {
    // Destroys asked for while destroying run in the same pass.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : comps)
            if (Behaviour* b = r.Get(); b && !b->destroying_) DestroyComponentNow(b);
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& r : objs)
            if (GameObject* o = r.Get(); o && !o->destroying_) DestroyObjectNow(o);
    }
    ProcessPendingLoads();
}

// ---------------------------------------------------------------- scheduled calls

InvokeHandle World::Invoke(Behaviour* owner, std::function<void()> call, float seconds,
                           float repeatRate) {
    std::uint64_t seq = ++callSeq_;
    float due = Time::time + std::max(0.0f, seconds);
    calls_.emplace(std::make_pair(due, seq),
                   ScheduledCall{due, seq, repeatRate, Ref<Behaviour>(owner), owner != nullptr,
                                 std::move(call)});
    return {seq};
}

void World::CancelInvoke(InvokeHandle handle) {
    for (auto it = calls_.begin(); it != calls_.end(); ++it) {
        if (it->second.seq == handle.id) {
            calls_.erase(it);
            return;
        }
    }
}

void World::CancelInvokes(Behaviour* owner) {
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->second.hasOwner && it->second.owner == owner) {
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
}

bool World::IsInvoking(const Behaviour* owner) const {
    for (const auto& [key, c] : calls_)
        if (c.hasOwner && c.owner.Get() == owner) return true;
    return false;
}

void World::RunScheduled() {
    if (Time::timeScale <= 0.0f) return;
    // Calls: in order of due time, then of scheduling; calls made now wait for the next frame.
    std::uint64_t lastSeq = callSeq_;
    while (!calls_.empty()) {
        auto it = calls_.begin();
        if (it->first.first > Time::time) break;
        // Skip calls scheduled during this pass (they sort by due time too).
        auto found = calls_.end();
        for (auto jt = calls_.begin(); jt != calls_.end() && jt->first.first <= Time::time; ++jt) {
            if (jt->second.seq <= lastSeq) {
                found = jt;
                break;
            }
        }
        if (found == calls_.end()) break;
        ScheduledCall call = std::move(found->second);
        calls_.erase(found);
        if (call.hasOwner && !call.owner) continue;  // owner destroyed
        if (call.repeatRate > 0.0f) {
            float due = call.due + call.repeatRate;
            std::uint64_t seq = call.seq;  // keeps its place and its handle
            calls_.emplace(std::make_pair(due, seq),
                           ScheduledCall{due, seq, call.repeatRate, call.owner, call.hasOwner, call.call});
        }
        call.call();
    }

    // Frame tasks: each one that is due resumes once.
    std::uint64_t lastTask = taskSeq_;
    for (auto it = tasks_.begin(); it != tasks_.end();) {
        auto cur = it++;
        if (cur->stopped && !cur->running) {
            FinishTask(cur);
            continue;
        }
        if (cur->id > lastTask || cur->stopped || cur->running) continue;
        if (cur->owner && !cur->owner->gameObject()->activeInHierarchy()) continue;
        auto& p = cur->handle.promise();
        bool ready = Time::frameCount >= p.readyFrame;
        if (ready && p.wait == WaitKind::Seconds) ready = Time::time >= p.wakeTime;
        if (ready && p.wait == WaitKind::Until) ready = p.until && p.until();
        if (!ready) continue;
        Resume(*cur);
        // Stops inside the step only mark tasks, so `it` is still valid here.
        if (cur->stopped || cur->handle.done()) FinishTask(cur);
    }
}

// ---------------------------------------------------------------- frame tasks

Coroutine World::StartCoroutine(Behaviour* owner, Task task) {
    Task::Handle h = task.Release();
    if (!h) return {};
    if (owner && !owner->gameObject()->activeInHierarchy()) {
        Log::Warn("Coroutine couldn't be started because {} is inactive", owner->name());
        h.destroy();
        return {};
    }
    tasks_.push_back(RunningTask{++taskSeq_, Ref<Behaviour>(owner), h});
    auto it = std::prev(tasks_.end());
    std::uint64_t id = it->id;
    Resume(*it);
    // Only the new entry can be erased here; passes in progress never point at it.
    if (it->stopped || it->handle.done()) FinishTask(it);
    return {id};
}

void World::Resume(RunningTask& task) {
    task.running = true;
    task.handle.promise().wait = WaitKind::None;
    task.handle.resume();
    task.running = false;
}

void World::FinishTask(std::list<RunningTask>::iterator it) {
    if (it->handle) it->handle.destroy();
    tasks_.erase(it);
}

// A stopped task loses its remaining steps at once (its frame is dropped);
// the list entry goes on the next pass, so passes in progress stay valid.
void World::Stop(RunningTask& task) {
    task.stopped = true;
    if (!task.running && task.handle) {
        task.handle.destroy();
        task.handle = {};
    }
}

void World::StopCoroutine(Coroutine coroutine) {
    for (auto& task : tasks_) {
        if (task.id == coroutine.id) {
            Stop(task);
            return;
        }
    }
}

void World::StopCoroutines(Behaviour* owner) {
    for (auto& task : tasks_)
        if (task.owner == owner && !task.stopped) Stop(task);
}

std::size_t World::RunningCoroutines() const {
    std::size_t n = 0;
    for (const auto& t : tasks_)
        if (!t.stopped) ++n;
    return n;
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(int buildIndex, std::string name, SceneManager::Builder builder) {
    registry_[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}

bool World::HasScene(int buildIndex) const { return registry_.count(buildIndex) > 0; }

std::string World::SceneName(int buildIndex) const {
    auto it = registry_.find(buildIndex);
    return it == registry_.end() ? std::string() : it->second.name;
}

int World::SceneCount() const { return registry_.empty() ? 0 : registry_.rbegin()->first + 1; }

Scene* World::PersistentScene() {
    if (!persistent_) {
        auto scene = std::make_unique<Scene>("DontDestroyOnLoad", -2);
        persistent_ = scene.get();
        loadedOrder_.push_back(persistent_);
        scenes_.push_back(std::move(scene));
    }
    return persistent_;
}

Scene* World::SceneByBuildIndex(int buildIndex) const {
    for (Scene* s : loadedOrder_)
        if (s->buildIndex() == buildIndex) return s;
    return nullptr;
}

bool World::RequestLoad(int buildIndex, LoadSceneMode mode) {
    if (!HasScene(buildIndex)) {
        Log::Error("Scene with build index {} is not built yet; load refused", buildIndex);
        return false;
    }
    if (inFrame_) {
        pendingLoads_.push_back({false, buildIndex, mode});
    } else {
        LoadNow(buildIndex, mode);
    }
    return true;
}

bool World::RequestUnload(int buildIndex) {
    if (!SceneByBuildIndex(buildIndex)) {
        Log::Warn("Scene with build index {} is not loaded; nothing to unload", buildIndex);
        return false;
    }
    if (inFrame_) {
        pendingLoads_.push_back({true, buildIndex, LoadSceneMode::Additive});
    } else {
        UnloadNow(SceneByBuildIndex(buildIndex));
    }
    return true;
}

void World::ProcessPendingLoads() {
    auto pending = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (const auto& p : pending) {
        if (p.unload) {
            if (Scene* s = SceneByBuildIndex(p.buildIndex)) UnloadNow(s);
        } else {
            LoadNow(p.buildIndex, p.mode);
        }
    }
}

void World::UnloadNow(Scene* scene) {
    // Last root first, like children.
    while (!scene->rootTransforms().empty()) {
        GameObject* root = scene->rootTransforms().back()->gameObject();
        if (root->destroying_) {
            scene->rootTransformsMutable().pop_back();
            continue;
        }
        DestroyObjectNow(root);
    }
    loadedOrder_.erase(std::remove(loadedOrder_.begin(), loadedOrder_.end(), scene), loadedOrder_.end());
    if (persistent_ == scene) persistent_ = nullptr;
    if (activeScene_ == scene) {
        activeScene_ = nullptr;
        for (Scene* s : loadedOrder_)
            if (s != persistent_) activeScene_ = s;
    }
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == scene; });
    if (it != scenes_.end()) scenes_.erase(it);
}

void World::LoadNow(int buildIndex, LoadSceneMode mode) {
    auto entry = registry_.find(buildIndex);
    if (entry == registry_.end()) return;
    if (mode == LoadSceneMode::Single) {
        std::vector<Scene*> old;
        for (Scene* s : loadedOrder_)
            if (s != persistent_) old.push_back(s);
        for (Scene* s : old) UnloadNow(s);
    }
    auto owned = std::make_unique<Scene>(entry->second.name, buildIndex);
    Scene* scene = owned.get();
    scenes_.push_back(std::move(owned));
    loadedOrder_.push_back(scene);
    Scene* previousActive = activeScene_;
    // Objects the builder creates go into the new scene.
    activeScene_ = scene;
    {
        BuildScope scope;
        entry->second.builder(*scene);
    }
    if (mode == LoadSceneMode::Additive && previousActive) activeScene_ = previousActive;
    Log::Debug("Scene {} ({}) loaded", scene->name(), buildIndex);
    auto callbacks = loadedCallbacks_;
    for (auto& [id, cb] : callbacks) cb(*scene, mode);
}

int World::AddSceneLoaded(SceneManager::LoadedCallback cb) {
    int id = nextCallbackId_++;
    loadedCallbacks_[id] = std::move(cb);
    return id;
}

void World::RemoveSceneLoaded(int id) { loadedCallbacks_.erase(id); }

}  // namespace siphon
