/*
 * Composes each buried object as one mesh out of boxes, tubes and squashed balls, with sizes and
 * places computed from the part number. Boulder slices stack upwards and gain seams with the
 * stage, while cash shells shrink around a common foot. The functions keep no state, so the same
 * arguments give the same shape. They return a builder, and the caller still has to call Build on
 * it.
 */
#include "content/models/BuriedModels.h"

#include <cmath>

#include "content/models/ModelParts.h"

namespace siphon {
namespace {

// Dark seams drawn on the slice's faces; more of them at each stage.
void Cracks(MeshBuilder& m, float y, float r, int stage) {
    const Vec4 crack = Hex(0x1e1a18);
    // Two seams per stage: stage 0 draws none and stage 3 draws six. A seam's place depends on k
    // alone, so earlier seams stay put as the stage rises. The last angle, 0.9 * 5 + 0.3 = 4.8
    // rad, is still short of a full turn.
    for (int k = 0; k < stage * 2; ++k) {
        const float a = 0.9f * static_cast<float>(k) + 0.3f;
        const Vec3 at(r * std::cos(a), y + 0.04f * static_cast<float>(k % 3 - 1), r * std::sin(a));
        m.Box(at, Vec3(0.035f, 0.11f, 0.035f), crack, AngleAxis(25.0f * k, Vec3(0.3f, 1.0f, 0.2f)));
    }
}

}  // namespace

MeshBuilder DigObjectPartMesh(int part, int stage) {
    MeshBuilder m;
    const Vec4 rock = part == 1 ? Hex(0x8a7f76) : Hex(0x7a7068);
    const float y = 0.18f + 0.3f * static_cast<float>(part);
    const float r = 0.55f - 0.1f * static_cast<float>(part);
    // Neighbouring slices overlap a little, so the stack has no gap: slice 0 reaches up to 0.18 +
    // 0.55 * 0.42 = 0.41, and slice 1 starts at 0.48 - 0.45 * 0.42 = 0.29.
    m.Ball(Vec3(0.0f, y, 0.0f), r, 3, 7, rock, Vec3(1.0f, 0.42f, 1.0f));
    // Ore crystals peek out of every slice: the dig ore it frees.
    const Vec4 gem = Hex(0x2fb8a8);
    for (int k = 0; k < 3; ++k) {
        const float a = 2.1f * static_cast<float>(k) + static_cast<float>(part);
        m.Tube(Vec3(0.8f * r * std::cos(a), y, 0.8f * r * std::sin(a)),
               glm::normalize(Vec3(std::cos(a), 0.6f, std::sin(a))), 0.18f, 0.06f, 0.0f, 4, gem);
    }
    Cracks(m, y, r * 0.95f, stage);
    return m;
}

MeshBuilder CashObjectPartMesh(int part, bool treasure) {
    MeshBuilder m;
    const Vec4 stone = treasure ? Hex(0x6a5a8a) : Hex(0x6e6a60);
    const Vec4 vein = treasure ? Hex(0xffd34d) : Hex(0x3fae4a);
    const float r = 0.6f - 0.14f * static_cast<float>(part);
    // Centre height and vertical half size are both 0.8 * r, so each shell rests on y = 0 whatever
    // its radius.
    m.Ball(Vec3(0.0f, r * 0.8f, 0.0f), r, 3, 8, stone, Vec3(1.0f, 0.8f, 1.0f));
    for (int k = 0; k < 4 + part; ++k) {
        const float a = 1.57f * static_cast<float>(k) + 0.4f * static_cast<float>(part);
        m.Box(Vec3(0.92f * r * std::cos(a), r * 0.8f, 0.92f * r * std::sin(a)),
              Vec3(0.05f, 0.16f, 0.05f), vein, AngleAxis(a * kRad2Deg, kUp));
    }
    return m;
}

MeshBuilder FossilMesh(int part) {
    MeshBuilder m;
    const Vec4 bone = Hex(0xe8dcc0), shade = Hex(0xc8b898);
    switch (part) {
        case 0:  // skull
            m.Ball(Vec3(0.0f, 0.2f, 0.0f), 0.28f, 3, 7, bone, Vec3(1.0f, 0.8f, 1.3f));
            m.Box(Vec3(0.0f, 0.1f, 0.32f), Vec3(0.14f, 0.06f, 0.16f), shade);
            m.Ball(Vec3(-0.1f, 0.27f, 0.18f), 0.06f, 2, 5, Hex(0x2b2520));
            m.Ball(Vec3(0.1f, 0.27f, 0.18f), 0.06f, 2, 5, Hex(0x2b2520));
            break;
        case 1:  // ribs along a spine
            m.Box(Vec3(0.0f, 0.12f, 0.0f), Vec3(0.05f, 0.05f, 0.42f), bone);
            for (int k = 0; k < 5; ++k) {
                const float z = -0.32f + 0.16f * static_cast<float>(k);
                m.Box(Vec3(-0.16f, 0.1f, z), Vec3(0.16f, 0.025f, 0.03f), shade,
                      AngleAxis(-20.0f, kForward));
                m.Box(Vec3(0.16f, 0.1f, z), Vec3(0.16f, 0.025f, 0.03f), shade,
                      AngleAxis(20.0f, kForward));
            }
            break;
        // Any part other than 0 and 1 ends up here.
        default:  // a leg bone with its knuckles
            m.Tube(Vec3(0.0f, 0.08f, -0.35f), kForward, 0.7f, 0.05f, 0.05f, 6, bone);
            m.Ball(Vec3(0.0f, 0.08f, -0.38f), 0.1f, 2, 6, shade);
            m.Ball(Vec3(0.0f, 0.08f, 0.38f), 0.1f, 2, 6, shade);
            break;
    }
    return m;
}

}  // namespace siphon
