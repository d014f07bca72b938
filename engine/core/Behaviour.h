#pragma once
// The base of every component. Override what you need; the frame loop calls
// Awake, OnEnable, Start (before the first update), then each frame
// FixedUpdate (zero or more times), Update and LateUpdate; OnDisable and
// OnDestroy on the way out.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"

namespace siphon {

class GameObject;
class Collider;
struct Collision;

/// A scheduled call; cancel it with Behaviour::CancelInvoke.
struct InvokeHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Behaviour : public Object {
  public:
    ~Behaviour() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy, and awake.
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    bool CompareTag(std::string_view tag) const;

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Contacts, delivered by the physics world to every behaviour on the collider's object.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    // Frame tasks. The first step runs inside StartCoroutine.
    Coroutine StartCoroutine(Task task);
    void StopCoroutine(Coroutine coroutine);
    void StopAllCoroutines();

    // Scheduled calls in scaled time. They survive deactivation, not destruction.
    InvokeHandle Invoke(std::function<void()> call, float seconds);
    /// Calls `call` after `seconds`, then every `repeatRate` seconds.
    InvokeHandle InvokeRepeating(std::function<void()> call, float seconds, float repeatRate);
    void CancelInvoke(InvokeHandle handle);
    void CancelInvoke();
    bool IsInvoking() const;

  private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroying_ = false;
    int liveIndex_ = -1;
};

}  // namespace siphon
