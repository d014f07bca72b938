#pragma once
// Helpers shared by the procedural models: a named child that draws one mesh.
#include <memory>
#include <string>

#include "content/models/LowPoly.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace siphon {

/// The plain material of the low-poly models: white, so the vertex colours show as they are.
std::shared_ptr<Material> MakeModelMaterial(const std::string& name);

/// A child of `parent` at `localPosition` that draws the built mesh.
GameObject* AddMeshPart(Transform& parent, const std::string& name, const MeshBuilder& mesh,
                        const std::shared_ptr<Material>& material, Vec3 localPosition = Vec3(0.0f));

/// An sRGB colour written as 0xRRGGBB.
Vec4 Hex(unsigned rgb, float alpha = 1.0f);

}  // namespace siphon
