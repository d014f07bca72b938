// The drop level's layouts: crates standing on the grate, valuables stacked
// on them. Digging a crate away lets its load fall through the grate.
#include <string>
#include <vector>

#include "content/models/ModelParts.h"
#include "content/scenes/DropLevelScene.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"
#include "game/sidelevels/DropDigObject.h"
#include "game/sidelevels/DropSet.h"

namespace siphon {
namespace {

constexpr float kCrateHeight = 1.0f;  // m; the valuables rest on its top
constexpr float kCrateWidth = 1.4f;   // m

enum class Loot { Gold, Crystal, Cash };

struct Crate {
    Vec3 at;        ///< on the grate
    int parts;      ///< shells the vacuum breaks one by one
    float digTime;  ///< s of contact per shell
    Loot loot;
    int pieces;  ///< 1..4, in a square on the lid
};

// Three arrangements of the grate: few big crates, a row, a square.
const std::vector<Crate>& LayoutCrates(int index) {
    static const std::vector<Crate> layouts[kDropLayouts] = {
        {{{-1.5f, 0, 3.0f}, 3, 1.2f, Loot::Gold, 4}, {{1.5f, 0, 3.0f}, 3, 1.2f, Loot::Cash, 4}},
        {{{-2.0f, 0, 1.5f}, 2, 1.2f, Loot::Cash, 3},
         {{0.0f, 0, 3.0f}, 3, 1.2f, Loot::Crystal, 2},
         {{2.0f, 0, 4.5f}, 2, 1.2f, Loot::Gold, 3}},
        {{{-1.5f, 0, 1.5f}, 2, 1.0f, Loot::Gold, 2},
         {{1.5f, 0, 1.5f}, 2, 1.0f, Loot::Cash, 4},
         {{-1.5f, 0, 4.5f}, 2, 1.0f, Loot::Crystal, 2},
         {{1.5f, 0, 4.5f}, 3, 1.0f, Loot::Gold, 4}},
    };
    return layouts[index];
}

int ValueOf(Loot loot) {
    switch (loot) {
        case Loot::Gold:
            return 5;
        case Loot::Crystal:
            return 10;
        case Loot::Cash:
            return 3;
    }
    return 1;
}

MeshBuilder LootMesh(Loot loot) {
    MeshBuilder m;
    switch (loot) {
        case Loot::Gold:
            m.Box(Vec3(0.0f), Vec3(0.25f, 0.11f, 0.15f), Hex(0xf2c230));
            m.Box(Vec3(0.0f, 0.11f, 0.0f), Vec3(0.2f, 0.02f, 0.11f), Hex(0xffe27a));
            break;
        case Loot::Crystal:
            m.Tube(Vec3(0.0f, -0.15f, 0.0f), kUp, 0.22f, 0.18f, 0.12f, 6, Hex(0x47c8ff));
            m.Tube(Vec3(0.0f, 0.07f, 0.0f), kUp, 0.16f, 0.12f, 0.0f, 6, Hex(0xa8e8ff));
            break;
        case Loot::Cash:
            m.Box(Vec3(0.0f), Vec3(0.25f, 0.1f, 0.14f), Hex(0x3fae5a));
            m.Box(Vec3(0.0f, 0.0f, 0.0f), Vec3(0.26f, 0.04f, 0.05f), Hex(0xf4f1e1));
            break;
    }
    return m;
}

// A valuable: a body with a box, tagged for the collector, and its cash.
void AddValuable(Transform& parent, Loot loot, Vec3 at, const std::string& name) {
    GameObject* go = GameObject::Create(name, &parent);
    go->tag = Tags::kDropable;
    go->layer = Layers::kDefault;
    go->transform().SetPosition(at);
    go->AddComponent<BoxCollider>(Vec3(0.5f, 0.3f, 0.32f));
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(0.3f);
    body->SetDrag(0.5f);
    go->AddComponent<DropCash>()->CashValue = ValueOf(loot);
    static const auto material = MakeModelMaterial("DropLoot");
    AddMeshPart(go->transform(), "Look", LootMesh(loot), material);
}

// Splinters thrown up where a crate's shell breaks; gone once they have fallen.
Template SplinterBurst() {
    return Template("CrateSplinters", [](GameObject& root) {
        auto* ps = root.AddComponent<ParticleSystem>();
        ps->main.duration = 0.5f;
        ps->main.looping = false;
        ps->main.startLifetime = MinMax(0.4f, 0.8f);
        ps->main.startSpeed = MinMax(2.0f, 4.5f);
        ps->main.startSize = MinMax(0.1f, 0.2f);
        ps->main.startColor = Hex(0xc98a4b);
        ps->main.gravityModifier = 1.0f;
        ps->main.simulationSpace = SimulationSpace::World;
        ps->main.maxParticles = 40;
        ps->emission.rateOverTime = 0.0f;
        ps->emission.bursts = {ParticleBurst{0.0f, 24}};
        ps->shape.shapeType = EmitterShape::Sphere;
        ps->shape.radius = 0.5f;
        ps->look.round = false;
        Destroy(&root, 1.5f);
    });
}

// Nested shells, widest first: each break takes the outer one off.
void AddCrateShells(GameObject& crate, DropDigObject& dig, int parts) {
    static const auto material = MakeModelMaterial("DropCrate");
    const unsigned colors[3] = {0x9c6b3c, 0xb7824d, 0x6e4a2a};
    for (int k = 0; k < parts; ++k) {
        const float half = 0.5f * kCrateWidth * (1.0f - 0.14f * static_cast<float>(k));
        MeshBuilder m;
        m.Box(Vec3(0.0f, 0.5f * kCrateHeight, 0.0f), Vec3(half, 0.5f * kCrateHeight, half),
              Hex(colors[k % 3]));
        // Bands across the top, so each shell reads as a crate from above.
        m.Box(Vec3(0.0f, kCrateHeight, 0.0f), Vec3(half + 0.02f, 0.02f, 0.08f), Hex(0x4a3020));
        m.Box(Vec3(0.0f, kCrateHeight, 0.0f), Vec3(0.08f, 0.02f, half + 0.02f), Hex(0x4a3020));
        dig.Parts.emplace_back(
            AddMeshPart(crate.transform(), "Shell" + std::to_string(k), m, material));
    }
}

}  // namespace

DropSet* BuildDropLayout(int index, Transform& parent) {
    GameObject* setObject = GameObject::Create("Layout" + std::to_string(index + 1), &parent);
    auto* set = setObject->AddComponent<DropSet>();
    GameObject* crates = GameObject::Create("Crates", &setObject->transform());
    int n = 0;
    for (const Crate& c : LayoutCrates(index)) {
        GameObject* crate = GameObject::Create("Crate" + std::to_string(n), &crates->transform());
        crate->tag = Tags::kCashObject;
        crate->transform().SetPosition(c.at);
        crate->AddComponent<BoxCollider>(Vec3(kCrateWidth, kCrateHeight, kCrateWidth),
                                         Vec3(0.0f, 0.5f * kCrateHeight, 0.0f));
        auto* dig = crate->AddComponent<DropDigObject>();
        dig->DigTime = c.digTime;
        dig->Effect = SplinterBurst();
        AddCrateShells(*crate, *dig, c.parts);

        GameObject* load =
            GameObject::Create("Valuables" + std::to_string(n), &setObject->transform());
        const Vec3 top = c.at + Vec3(0.0f, kCrateHeight + 0.16f, 0.0f);
        const Vec3 spots[4] = {
            {-0.32f, 0, -0.3f}, {0.32f, 0, 0.3f}, {0.32f, 0, -0.3f}, {-0.32f, 0, 0.3f}};
        for (int k = 0; k < c.pieces && k < 4; ++k)
            AddValuable(load->transform(), c.loot, top + spots[k], "Valuable" + std::to_string(k));
        set->DropableParents.emplace_back(load);
        ++n;
    }
    setObject->SetActive(false);
    return set;
}

}  // namespace siphon
