#pragma once
// Draws a mesh with a material at its object's pose. Renderers that share a
// mesh and a shading kind are drawn together in one instanced call.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace siphon {

class MeshRenderer : public Behaviour {
  public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), shared_(std::move(material)) {}

    std::shared_ptr<Mesh> mesh;

    /// The material as assigned, possibly shared with other renderers.
    const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
    /// Assigns a material and drops this renderer's own copy, if it had one.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own copy of its material, made on first use, so that
    /// changing it (a camera fading one blocker) leaves other renderers alone.
    Material* material();
    /// What is drawn: the own copy if there is one, else the shared material.
    const Material* drawnMaterial() const { return own_ ? own_.get() : shared_.get(); }

    /// The mesh bounds moved to the object's world pose.
    Bounds worldBounds() const;

    /// Enabled renderers on active objects.
    static const std::vector<MeshRenderer*>& enabledRenderers() { return Enabled(); }

    void OnEnable() override;
    void OnDisable() override;

  private:
    static std::vector<MeshRenderer*>& Enabled();
    std::shared_ptr<Material> shared_;
    std::shared_ptr<Material> own_;
    int slot_ = -1;
};

}  // namespace siphon
