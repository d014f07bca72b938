/*
 * Lets a component reach its game object and the world's scheduler through its own methods. Tasks
 * and timed calls are kept by the World, which receives this behaviour as their owner; that is how
 * the calls without a handle pick out what to stop. The transform, name and tag methods need a
 * behaviour already attached to an object.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace siphon {

Behaviour::~Behaviour() = default;

Transform& Behaviour::transform() const {
    return gameObject_->transform();
}
const std::string& Behaviour::name() const {
    return gameObject_->name;
}
bool Behaviour::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // The flag is already updated when the world hears of the change. Before attachment only the
    // flag is stored.
    if (gameObject_) World::Get().OnEnabledChanged(this);
}

Coroutine Behaviour::StartCoroutine(Task task) {
    return World::Get().StartCoroutine(this, std::move(task));
}
void Behaviour::StopCoroutine(Coroutine coroutine) {
    World::Get().StopCoroutine(coroutine);
}
void Behaviour::StopAllCoroutines() {
    World::Get().StopCoroutines(this);
}

InvokeHandle Behaviour::Invoke(std::function<void()> call, float seconds) {
    return World::Get().Invoke(this, std::move(call), seconds);
}
InvokeHandle Behaviour::InvokeRepeating(std::function<void()> call, float seconds,
                                        float repeatRate) {
    // Uses the same World call as a single Invoke, with the repeat interval as an extra argument.
    return World::Get().Invoke(this, std::move(call), seconds, repeatRate);
}
void Behaviour::CancelInvoke(InvokeHandle handle) {
    World::Get().CancelInvoke(handle);
}
void Behaviour::CancelInvoke() {
    World::Get().CancelInvokes(this);
}
bool Behaviour::IsInvoking() const {
    return World::Get().IsInvoking(this);
}

}  // namespace siphon
