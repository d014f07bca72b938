// The vehicles: what the character stands on. They only change the look;
// every deck is at the same height so the character stands the same on all.
#include <array>
#include <string>

#include "content/models/CharacterModels.h"
#include "content/models/ModelParts.h"
#include "engine/core/Log.h"

namespace siphon {
namespace {

// Picks the branch in BuildVehicle. Each branch must put its standing surface at exactly kDeck,
// because the skins are raised by that much whatever they stand on.
enum class Kind { HoverDisc, Skateboard, Treads, Cart, RocketBoard, Saucer };

struct VehicleLook {
    const char* name;
    unsigned main, accent, detail;
    Kind kind;
};

// An index is a row's position here, and row 0 replaces any index out of range.
constexpr std::array<VehicleLook, 6> kVehicles{{
    {"HoverDisc", 0x5d6873, 0x6fe3ff, 0x2f363d, Kind::HoverDisc},
    {"Skateboard", 0xc98b4f, 0xe84a5f, 0x222222, Kind::Skateboard},
    {"Treads", 0x3aa6e8, 0x2b2b2b, 0xdddddd, Kind::Treads},
    {"Cart", 0xf0c419, 0x8c5a2b, 0x222222, Kind::Cart},
    {"RocketBoard", 0xe04040, 0xffb020, 0x444444, Kind::RocketBoard},
    {"Saucer", 0x9aa5b1, 0x7dff7a, 0x4a5560, Kind::Saucer},
}};

// Adds a left and a right wheel at one z. Each starts 0.02 inside x and runs 0.04 outwards, so it
// is centred on x: 0.13 gives 0.11 to 0.15. Placing the centre at a height of radius lets it touch
// y = 0.
void Wheels(MeshBuilder& m, float x, float z, float radius, Vec4 color) {
    for (float side : {-1.0f, 1.0f})
        m.Tube(Vec3(side * x - side * 0.02f, radius, z), Vec3(side, 0, 0), 0.04f, radius, radius, 7,
               color);
}

}  // namespace

int VehicleCount() {
    return static_cast<int>(kVehicles.size());
}

GameObject* BuildVehicle(int index, Transform& parent) {
    if (index < 0 || index >= VehicleCount()) {
        Log::Warn("No vehicle model {}; showing vehicle 0", index);
        index = 0;
    }
    const VehicleLook& look = kVehicles[index];
    const Vec4 main = Hex(look.main), accent = Hex(look.accent), detail = Hex(look.detail);
    const float deck = CharacterLayout::kDeck;
    MeshBuilder m;
    switch (look.kind) {
        case Kind::HoverDisc:
            m.Tube(Vec3(0, deck - 0.06f, 0), kUp, 0.06f, 0.3f, 0.33f, 10, main);
            // The glow ends at 0.02 + deck - 0.08 = deck - 0.06, right under the disc; the deck
            // must be higher than 0.08 for it to have any length.
            m.Tube(Vec3(0, 0.02f, 0), kUp, deck - 0.08f, 0.18f, 0.3f, 10, accent);  // the glow
            break;
        case Kind::Skateboard:
            m.Box(Vec3(0, deck - 0.025f, 0), Vec3(0.16f, 0.025f, 0.42f), main);
            m.Box(Vec3(0, deck - 0.05f, 0), Vec3(0.165f, 0.005f, 0.43f), accent);
            Wheels(m, 0.13f, 0.3f, 0.045f, detail);
            Wheels(m, 0.13f, -0.3f, 0.045f, detail);
            break;
        case Kind::Treads:
            // A little tracked platform: a tread under each foot.
            m.Box(Vec3(0, deck - 0.02f, 0), Vec3(0.2f, 0.02f, 0.22f), main);
            for (float side : {-1.0f, 1.0f}) {
                // The tread's half height equals its centre height, so it stands on y = 0.
                m.Box(Vec3(side * 0.2f, 0.05f, 0), Vec3(0.07f, 0.05f, 0.3f), accent);
                for (float z : {-0.22f, 0.0f, 0.22f})
                    m.Tube(Vec3(side * 0.28f, 0.05f, z), Vec3(side, 0, 0), 0.015f, 0.04f, 0.04f, 6,
                           detail);
            }
            break;
        case Kind::Cart:
            m.Box(Vec3(0, deck - 0.02f, 0), Vec3(0.3f, 0.02f, 0.38f), accent);
            for (float side : {-1.0f, 1.0f})
                m.Box(Vec3(side * 0.3f, deck + 0.08f, 0), Vec3(0.02f, 0.1f, 0.38f), main);
            m.Box(Vec3(0, deck + 0.08f, -0.38f), Vec3(0.3f, 0.1f, 0.02f), main);
            // At x = 0.34 the wheels start at 0.32, flush with the outside of the walls.
            Wheels(m, 0.34f, 0.25f, 0.07f, detail);
            Wheels(m, 0.34f, -0.25f, 0.07f, detail);
            break;
        case Kind::RocketBoard:
            m.Box(Vec3(0, deck - 0.03f, 0.02f), Vec3(0.18f, 0.03f, 0.4f), main);
            // The nose starts at the board's front edge, 0.02 + 0.4 = 0.42, with a radius equal to
            // the board's half thickness.
            m.Tube(Vec3(0, deck - 0.03f, 0.42f), kForward, 0.12f, 0.03f, 0.0f, 6, main);
            for (float side : {-1.0f, 1.0f}) {
                m.Tube(Vec3(side * 0.1f, deck - 0.06f, -0.25f), -kForward, 0.25f, 0.05f, 0.06f, 7,
                       detail);
                m.Tube(Vec3(side * 0.1f, deck - 0.06f, -0.5f), -kForward, 0.18f, 0.045f, 0.0f, 6,
                       accent);  // the flame
            }
            break;
        case Kind::Saucer:
            // The two cones meet at deck - 0.05 with the same radius of 0.45, forming the rim.
            m.Tube(Vec3(0, deck - 0.05f, 0), kUp, 0.05f, 0.45f, 0.3f, 12, main);
            m.Tube(Vec3(0, deck - 0.1f, 0), kUp, 0.05f, 0.25f, 0.45f, 12, detail);
            for (int i = 0; i < 6; ++i) {
                Quat turn = AngleAxis(60.0f * static_cast<float>(i), kUp);
                // At radius 0.38 the hull reaches about 0.023 above the seam and 0.018 below it,
                // so lights of radius 0.035 show on both sides.
                m.Ball(Vec3(0, deck - 0.05f, 0) + turn * Vec3(0.38f, 0, 0), 0.035f, 2, 5, accent);
            }
            break;
    }
    // Left at the parent's origin, so y = 0 is the ground the wheels and treads stand on.
    GameObject* root = GameObject::Create(std::string("Vehicle_") + look.name, &parent);
    AddMeshPart(root->transform(), "Model", m,
                MakeModelMaterial(std::string("Vehicle") + look.name));
    return root;
}

}  // namespace siphon
