/*
 * Turns finished builders into scene children, and packed colour numbers into the colours those
 * builders take.
 */
#include "content/models/ModelParts.h"

#include "engine/render/MeshRenderer.h"

namespace siphon {

std::shared_ptr<Material> MakeModelMaterial(const std::string& name) {
    return std::make_shared<Material>(name, Vec4(1.0f));
}

GameObject* AddMeshPart(Transform& parent, const std::string& name, const MeshBuilder& mesh,
                        const std::shared_ptr<Material>& material, Vec3 localPosition) {
    GameObject* part = GameObject::Create(name, &parent);
    part->transform().SetLocalPosition(localPosition);
    // The mesh is built anew on each call, while the material is shared by whichever parts are
    // given the same one.
    part->AddComponent<MeshRenderer>(mesh.Build(name), material);
    return part;
}

Vec4 Hex(unsigned rgb, float alpha) {
    // Each byte is shifted down and scaled to 0..1 with no gamma conversion: 0xff8000 becomes (1,
    // 0.502, 0).
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
            alpha};
}

}  // namespace siphon
