/*
 * Builds a pet's mesh from a table row and wraps it in a template. PetTemplate picks the row,
 * makes mesh and material once, and hands both to a callback that takes the root of an instance.
 * The callback hangs a model under that root and sets it to follow the root.
 */
#include "content/models/PetModels.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/models/LowPoly.h"
#include "content/models/ModelParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/meta/PetFollow.h"

namespace siphon {
namespace {

struct PetLook {
    const char* name;
    unsigned body, ears;
    bool longEars;
};

// The position in this table is the pet index, so reordering the rows changes which pet an index
// shows.
constexpr std::array<PetLook, 6> kPets{{
    {"Pebble", 0xe8a33a, 0x8c5a2b, false},
    {"Dusty", 0x9aa5b1, 0x4a5560, true},
    {"Zippy", 0x6fe3ff, 0x2f6d8c, false},
    {"Rocky", 0xb06ad9, 0x5d2f7a, true},
    {"Bolt", 0xffd34d, 0xc98b4f, false},
    {"Gobble", 0x3cb371, 0x1f6b3f, true},
}};

MeshBuilder PetMesh(const PetLook& look) {
    const Vec4 body = Hex(look.body), ears = Hex(look.ears), white = Hex(0xffffff),
               black = Hex(0x1c2833);
    MeshBuilder m;
    m.Ball(Vec3(0.0f, 0.35f, 0.0f), 0.32f, 5, 8, body, Vec3(1.0f, 0.9f, 1.1f));
    m.Ball(Vec3(0.0f, 0.72f, 0.22f), 0.24f, 5, 8, body);
    const float earLength = look.longEars ? 0.34f : 0.16f;
    for (float side : {-1.0f, 1.0f}) {
        m.Tube(Vec3(side * 0.13f, 0.88f, 0.2f), glm::normalize(Vec3(side * 0.3f, 1.0f, 0.0f)),
               earLength, 0.07f, 0.02f, 5, ears);
        m.Ball(Vec3(side * 0.09f, 0.76f, 0.43f), 0.06f, 3, 6, white);
        // The pupil sits further forward than the white so that it is not swallowed by it:
        // nominally it reaches z = 0.48 + 0.03 = 0.51, the white only 0.43 + 0.06 = 0.49.
        m.Ball(Vec3(side * 0.09f, 0.76f, 0.48f), 0.03f, 3, 5, black);
        m.Ball(Vec3(side * 0.16f, 0.06f, 0.1f), 0.08f, 3, 6, ears);  // feet
    }
    m.Tube(Vec3(0.0f, 0.35f, -0.3f), glm::normalize(Vec3(0.0f, 0.6f, -1.0f)), 0.3f, 0.06f, 0.02f, 5,
           ears);
    return m;
}

}  // namespace

int PetLookCount() {
    return static_cast<int>(kPets.size());
}

Template PetTemplate(int index) {
    // An index of -1 gives the first look, and 6 gives the last.
    const PetLook& look = kPets[static_cast<std::size_t>(std::clamp(index, 0, PetLookCount() - 1))];
    auto mesh = PetMesh(look).Build(std::string("Pet") + look.name);
    auto material = MakeModelMaterial(std::string("Pet") + look.name);
    // The callback holds the shared pointers by value, so mesh and material outlive this function
    // and are not rebuilt for each instance.
    return Template(std::string("Pet_") + look.name, [mesh, material](GameObject& root) {
        // The anchor stays put on the player; the model trails it.
        GameObject* model = GameObject::Create("Model", &root.transform());
        model->AddComponent<MeshRenderer>(mesh, material);
        auto* follow = model->AddComponent<PetFollow>();
        follow->Target = &root;
        follow->minDis = 0.6f;
    });
}

}  // namespace siphon
