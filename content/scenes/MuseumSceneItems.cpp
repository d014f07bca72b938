/*
 * Builds one carousel stand in three layers over a plinth: dark silhouettes, found pieces and an
 * assembled body with a halo. Pieces and silhouettes share the same placement, so a piece shown
 * later lands on its silhouette. The switchable objects go back to the caller through the item.
 */
#include "content/scenes/MuseumSceneItems.h"

#include <string>

#include "content/models/BuriedModels.h"
#include "content/models/ModelParts.h"
#include "engine/core/GameObject.h"

namespace siphon {
namespace {

// The skull on top, the ribs below it, the leg bone at the foot, all facing
// the camera (which looks along +z).
constexpr float kBoneScale = 0.62f;
const Vec3 kBoneAt[3] = {{0.0f, 0.78f, 0.0f}, {0.0f, 0.46f, 0.0f}, {0.0f, 0.16f, 0.0f}};
const float kBoneTurn[3] = {180.0f, 90.0f, 90.0f};

// Expects a part from 0 to 2, the index into both tables above. The turn is in degrees about the
// up axis.
GameObject* Bone(Transform& parent, const std::string& name, int part,
                 const std::shared_ptr<Material>& material) {
    GameObject* bone = AddMeshPart(parent, name, FossilMesh(part), material,
                                   kBoneAt[static_cast<std::size_t>(part)]);
    bone->transform().SetLocalRotation(AngleAxis(kBoneTurn[static_cast<std::size_t>(part)], kUp));
    bone->transform().SetLocalScale(Vec3(kBoneScale));
    return bone;
}

}  // namespace

// The fossil number goes into the node's name only; each stand uses the meshes of parts 0 to 2.
GameObject* BuildFossilStand(Transform& parent, int fossil, MuseumItem& item) {
    GameObject* node = GameObject::Create("Fossil" + std::to_string(fossil), &parent);
    MeshBuilder plinth;
    plinth.Tube(Vec3(0.0f, -0.12f, 0.0f), kUp, 0.12f, 0.42f, 0.38f, 12, Hex(0x3a3550))
        .Tube(Vec3(0.0f, 0.0f, 0.0f), kUp, 0.02f, 0.36f, 0.36f, 12, Hex(0xc9a646));
    AddMeshPart(node->transform(), "Plinth", plinth, MakeModelMaterial("MuseumPlinth"));

    auto bones = MakeModelMaterial("FossilBone");
    auto shadow = MakeModelMaterial("FossilSilhouette");
    shadow->color = Vec4(0.07f, 0.08f, 0.12f, 1.0f);
    // The whole fossil glows warm, so an assembled one stands out from one in pieces.
    auto whole = MakeModelMaterial("FossilWhole");
    whole->color = Vec4(1.0f, 0.86f, 0.5f, 1.0f);

    // The assembled bones and the halo hang under one object, so a single switch shows or hides
    // them together. It starts hidden.
    GameObject* body = GameObject::Create("MainBody", &node->transform());
    for (int p = 0; p < 3; ++p) Bone(body->transform(), "Bone" + std::to_string(p), p, whole);
    MeshBuilder halo;
    halo.Tube(Vec3(0.0f, 0.5f, 0.25f), kForward, 0.02f, 0.5f, 0.5f, 16, Hex(0xffd34d));
    AddMeshPart(body->transform(), "Halo", halo, MakeModelMaterial("FossilHalo"));
    item.mainBody = body;
    body->SetActive(false);

    for (int p = 0; p < 3; ++p) {
        // Silhouettes start visible and pieces hidden, so a new stand looks like a fossil with
        // nothing found.
        const auto at = static_cast<std::size_t>(p);
        item.silhouettes[at] = Bone(node->transform(), "Silhouette" + std::to_string(p), p, shadow);
        GameObject* piece = Bone(node->transform(), "Piece" + std::to_string(p), p, bones);
        item.pieces[at] = piece;
        piece->SetActive(false);
    }
    return node;
}

}  // namespace siphon
