/*
 * Tracks enabled renderers in an unordered list and gives each its own material copy only when
 * asked. A renderer's slot_ must match its place in that list.
 */
#include "engine/render/MeshRenderer.h"

namespace siphon {

std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    shared_ = std::move(material);
    own_.reset();
}

Material* MeshRenderer::material() {
    // A renderer without a material gets a default one, so the result is never null.
    if (!own_) own_ = shared_ ? shared_->Clone() : std::make_shared<Material>();
    return own_.get();
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return {transform().position(), Vec3(0.0f)};
    return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::OnEnable() {
    // Thousands of gems come and go; a slot index makes removal constant time.
    auto& all = Enabled();
    slot_ = static_cast<int>(all.size());
    all.push_back(this);
}

void MeshRenderer::OnDisable() {
    auto& all = Enabled();
    if (slot_ < 0 || slot_ >= static_cast<int>(all.size()) || all[slot_] != this) return;
    all[slot_] = all.back();
    // Removing slot 0 of three moves the last renderer there, so its slot_ must become 0 too.
    all[slot_]->slot_ = slot_;
    all.pop_back();
    slot_ = -1;
}

}  // namespace siphon
