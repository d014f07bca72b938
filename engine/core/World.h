/*
 * Holds the state that the frame phases work on and declares the calls that change it. Scene
 * requests made inside a frame wait in pendingLoads_ and otherwise run before the call returns, a
 * choice made by inFrame_. Scheduled calls sit in a map sorted by due time and sequence number,
 * frame tasks in a list that can grow while a pass walks it. Calls, tasks and queues refer to
 * behaviours through Ref, since one may be destroyed before its turn comes. Scenes belong to
 * scenes_; the other scene pointers only borrow.
 */
#pragma once
// The object model's bookkeeping: loaded scenes, the components that get
// per-frame calls, the start queue, deferred destroys, scheduled calls and
// frame tasks. One World lives inside the running Application.
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Task.h"

namespace siphon {

class GameObject;

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Get();
    static bool Exists();

    // Frame phases, called by the Application in order.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunScheduled();
    void RunLateUpdate();
    void EndFrame();
    void SetInFrame(bool inFrame) { inFrame_ = inFrame; }

    // Application events go to every live behaviour.
    void SendFocus(bool hasFocus);
    void SendPause(bool paused);
    void SendQuit();

    /// Objects built inside a build scope get Awake and OnEnable when the
    /// outermost scope closes, after the builder has set their fields.
    class BuildScope {
      public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

    // Scenes.
    Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene* scene) { activeScene_ = scene; }
    // The reference follows later loads and unloads, so copy the list before doing either in a
    // loop. It includes the persistent scene once that exists.
    const std::vector<Scene*>& LoadedScenes() const { return loadedOrder_; }
    Scene* PersistentScene();
    Scene* SceneByBuildIndex(int buildIndex) const;
    bool RequestLoad(int buildIndex, LoadSceneMode mode);
    bool RequestUnload(int buildIndex);
    void RegisterScene(int buildIndex, std::string name, SceneManager::Builder builder);
    bool HasScene(int buildIndex) const;
    std::string SceneName(int buildIndex) const;
    int SceneCount() const;
    int AddSceneLoaded(SceneManager::LoadedCallback cb);
    void RemoveSceneLoaded(int id);

    // Object lifetimes.
    void Destroy(GameObject* object);
    void Destroy(Behaviour* component);
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Behaviour* component);
    void OnComponentAdded(Behaviour* component);
    void OnHierarchyActiveChanged(GameObject* root, bool wasActiveInHierarchy);
    void OnEnabledChanged(Behaviour* component);

    // Scheduled calls and frame tasks.
    InvokeHandle Invoke(Behaviour* owner, std::function<void()> call, float seconds,
                        float repeatRate = -1.0f);
    // A repeating call is queued again under its first sequence number, so the handle from Invoke
    // cancels it at any later repeat.
    void CancelInvoke(InvokeHandle handle);
    void CancelInvokes(Behaviour* owner);
    bool IsInvoking(const Behaviour* owner) const;
    // Runs the first step before returning, so a short task may already be finished and erased
    // when the caller gets its handle.
    Coroutine StartCoroutine(Behaviour* owner, Task task);
    void StopCoroutine(Coroutine coroutine);
    void StopCoroutines(Behaviour* owner);
    std::size_t RunningCoroutines() const;

    std::size_t LiveBehaviourCount() const { return live_.size() - liveHoles_; }

  private:
    struct ScheduledCall {
        float due;
        std::uint64_t seq;
        // Above 0, the next due time is the old due time plus this, not the current time plus
        // this: 2.0 with a rate of 0.5 gives 2.5 even if the frame ran at 2.1.
        float repeatRate;
        Ref<Behaviour> owner;
        // Tells a call made without an owner, which still runs, from one whose owner has since
        // been destroyed, which is dropped.
        bool hasOwner;
        std::function<void()> call;
    };
    struct RunningTask {
        std::uint64_t id;
        Ref<Behaviour> owner;
        Task::Handle handle;
        // Set only while a step executes. A task stopped from within its own step keeps its frame
        // until that step returns.
        bool running = false;
        bool stopped = false;
    };
    struct SceneEntry {
        std::string name;
        SceneManager::Builder builder;
    };
    struct PendingLoad {
        bool unload;
        int buildIndex;
        LoadSceneMode mode;
    };

    void Awaken(Behaviour* b);
    void MakeLive(Behaviour* b);
    void MakeDead(Behaviour* b);
    void ActivateTree(GameObject* object);
    void DeactivateTree(GameObject* object, bool isRoot);
    void DestroyObjectNow(GameObject* object);
    void DestroyComponentNow(Behaviour* b);
    void Resume(RunningTask& task);
    void Stop(RunningTask& task);
    void FinishTask(std::list<RunningTask>::iterator it);
    void ProcessPendingLoads();
    void LoadNow(int buildIndex, LoadSceneMode mode);
    void UnloadNow(Scene* scene);
    void CompactLive();
    template <class F>
    void ForEachLive(F&& f);

    static World* current_;

    std::vector<Behaviour*> live_;
    std::size_t liveHoles_ = 0;
    int iterating_ = 0;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Behaviour>> awakeQueue_;
    int buildDepth_ = 0;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Behaviour>> destroyComponents_;

    // The sequence number breaks ties, so calls with the same due time run in the order they were
    // scheduled.
    std::multimap<std::pair<float, std::uint64_t>, ScheduledCall> calls_;
    std::uint64_t callSeq_ = 0;
    // A list, because a step may start further tasks and the iterators of the pass must stay
    // valid.
    std::list<RunningTask> tasks_;
    std::uint64_t taskSeq_ = 0;

    std::map<int, SceneEntry> registry_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<Scene*> loadedOrder_;
    Scene* activeScene_ = nullptr;
    Scene* persistent_ = nullptr;
    std::vector<PendingLoad> pendingLoads_;
    std::map<int, SceneManager::LoadedCallback> loadedCallbacks_;
    int nextCallbackId_ = 1;
    bool inFrame_ = false;
};

}  // namespace siphon
