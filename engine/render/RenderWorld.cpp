/*
 * Registers the latest constructed render service as the global instance and keeps the interface
 * hooks under ids that count up.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>

namespace siphon {

RenderWorld* RenderWorld::instance_ = nullptr;

RenderWorld::RenderWorld() {
    instance_ = this;
}

RenderWorld::~RenderWorld() {
    // An older service destroyed after a newer one was made must not unregister the newer one.
    if (instance_ == this) instance_ = nullptr;
}

int RenderWorld::AddInterfaceHook(std::function<void()> hook) {
    hooks_.push_back({nextHookId_, std::move(hook)});
    return nextHookId_++;
}

void RenderWorld::RemoveInterfaceHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void RenderWorld::RunInterfaceHooks() {
    // A hook may remove hooks; run over a copy.
    auto hooks = hooks_;
    for (auto& h : hooks) h.call();
}

}  // namespace siphon
