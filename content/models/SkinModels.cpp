// The skins: the same little body plan (legs, torso, head, arms holding the
// vacuum) in different colours and headwear, so each reads at a glance from
// the camera above.
#include <algorithm>
#include <array>
#include <string>

#include "content/models/CharacterModels.h"
#include "content/models/ModelParts.h"
#include "engine/core/Log.h"

namespace siphon {
namespace {

// Picks the branch of AddHead; a new value also needs its own case there, or the body gets nothing
// but eyes.
enum class Headwear { Helmet, Bubble, Robot, Ears, Plume, Band };

// One row of the skin table. Colours are 0xRRGGBB; the name ends up in the object's and the
// material's names, as in Skin_Miner and SkinMiner.
struct SkinLook {
    const char* name;
    unsigned suit, trim, skin, eyes;
    Headwear head;
};

// Item 0 is the one every player owns from the start.
constexpr std::array<SkinLook, 6> kSkins{{
    {"Miner", 0xe8772e, 0xf5c542, 0xf2c9a0, 0x2a2a2a, Headwear::Helmet},
    {"Astronaut", 0xeef1f4, 0x3c7de0, 0xf2c9a0, 0x1d3f73, Headwear::Bubble},
    {"Robot", 0x8a949e, 0x4b5259, 0xb9c2ca, 0xff3b3b, Headwear::Robot},
    {"Bunny", 0xf4a6c8, 0xffffff, 0xffe3ee, 0x2a2a2a, Headwear::Ears},
    {"Knight", 0xb8bec6, 0xc9302c, 0xdfe3e8, 0x202020, Headwear::Plume},
    {"Ninja", 0x23252b, 0xd7263d, 0xf0c8a0, 0x111111, Headwear::Band},
}};

// Adds the head to the caller's builder, so it becomes part of the torso mesh and moves with it.
// Each branch works around the head's centre c, with +z as the way the face looks; headY is that
// centre's height above the deck.
void AddHead(MeshBuilder& m, const SkinLook& look, float headY) {
    const Vec4 trim = Hex(look.trim), skin = Hex(look.skin), eyes = Hex(look.eyes);
    const Vec3 c{0.0f, headY, 0.0f};
    switch (look.head) {
        case Headwear::Helmet:
            m.Ball(c, 0.17f, 4, 7, skin);
            // Squashed to 0.7 in height and raised 0.05, the hat tops out at 0.183, just over the
            // skull's 0.17.
            m.Ball(c + Vec3(0, 0.05f, 0), 0.19f, 3, 8, trim, Vec3(1.0f, 0.7f, 1.0f));
            m.Tube(c + Vec3(0, 0.02f, 0), kUp, 0.03f, 0.25f, 0.25f, 8, trim);  // the brim
            m.Box(c + Vec3(0, 0.12f, 0.17f), Vec3(0.04f, 0.035f, 0.02f), Hex(0xfff7b0));  // lamp
            break;
        case Headwear::Bubble:
            m.Ball(c, 0.21f, 5, 8, trim, Vec3(1.0f, 1.0f, 1.0f));
            // The visor's front at 0.22 stands 0.01 proud of the bubble's 0.21; any flatter and
            // the ball would swallow it.
            m.Box(c + Vec3(0, 0.0f, 0.16f), Vec3(0.14f, 0.08f, 0.06f), Hex(0x9fd3ff));  // visor
            m.Tube(c + Vec3(0.1f, 0.15f, 0), kUp, 0.15f, 0.012f, 0.012f, 4, trim);
            m.Ball(c + Vec3(0.1f, 0.31f, 0), 0.03f, 2, 5, Hex(0xff4040));
            break;
        case Headwear::Robot:
            m.Box(c, Vec3(0.17f, 0.15f, 0.16f), skin);
            m.Box(c + Vec3(0, 0.02f, 0.165f), Vec3(0.12f, 0.03f, 0.01f), eyes);  // eye slit
            m.Tube(c + Vec3(0, 0.15f, 0), kUp, 0.08f, 0.02f, 0.0f, 4, trim);
            break;
        case Headwear::Ears:
            m.Ball(c, 0.18f, 4, 7, skin);
            // The minus sign makes each ear lean outwards: on the +x side, a turn of -12 degrees
            // about +z tips the top towards +x.
            for (float side : {-1.0f, 1.0f})
                m.Box(c + Vec3(side * 0.08f, 0.26f, -0.02f), Vec3(0.035f, 0.12f, 0.02f), trim,
                      AngleAxis(side * -12.0f, kForward));
            break;
        case Headwear::Plume:
            m.Tube(c - Vec3(0, 0.16f, 0), kUp, 0.3f, 0.17f, 0.14f, 7, skin);  // the helm
            m.Box(c + Vec3(0, 0.0f, 0.15f), Vec3(0.12f, 0.02f, 0.02f), eyes);
            m.Box(c + Vec3(0, 0.2f, -0.03f), Vec3(0.025f, 0.08f, 0.12f), trim);
            break;
        case Headwear::Band:
            m.Ball(c, 0.18f, 4, 7, Hex(look.suit));
            m.Box(c + Vec3(0, 0.01f, 0.15f), Vec3(0.12f, 0.035f, 0.03f), skin);  // eye gap
            m.Tube(c + Vec3(0, 0.06f, 0), kUp, 0.045f, 0.185f, 0.185f, 8, trim);
            m.Box(c + Vec3(0.05f, 0.06f, -0.22f), Vec3(0.02f, 0.02f, 0.07f), trim);  // band tails
            break;
    }
    // Robot and Plume have drawn an eye slit and Bubble's visor covers the face, so they are
    // passed over; a new headwear gets the eye pair unless it is listed here.
    if (look.head != Headwear::Robot && look.head != Headwear::Bubble &&
        look.head != Headwear::Plume) {
        for (float side : {-1.0f, 1.0f})
            m.Box(c + Vec3(side * 0.06f, 0.0f, 0.165f), Vec3(0.022f, 0.03f, 0.01f), eyes);
    }
}

}  // namespace

int SkinCount() {
    return static_cast<int>(kSkins.size());
}

GameObject* BuildSkin(int index, Transform& parent) {
    if (index < 0 || index >= SkinCount()) {
        Log::Warn("No skin model {}; showing skin 0", index);
        index = 0;
    }
    const SkinLook& look = kSkins[index];
    const Vec4 suit = Hex(look.suit), trim = Hex(look.trim), skin = Hex(look.skin);
    auto material = MakeModelMaterial(std::string("Skin") + look.name);

    GameObject* root = GameObject::Create(std::string("Skin_") + look.name, &parent);
    // Lifts the skin so that its y = 0 is the top of the vehicle, where the feet stand.
    root->transform().SetLocalPosition(Vec3(0, CharacterLayout::kDeck, 0));

    const float hip = CharacterLayout::kHip;
    MeshBuilder torso;
    torso.Box(Vec3(0, hip + 0.2f, 0), Vec3(0.2f, 0.21f, 0.14f), suit);
    torso.Box(Vec3(0, hip + 0.03f, 0), Vec3(0.205f, 0.035f, 0.145f), trim);  // belt
    for (float side : {-1.0f, 1.0f}) {
        // Arms reach forward and in, so both hands hold the vacuum's grip.
        const Vec3 shoulder{side * 0.25f, hip + 0.36f, 0.0f};
        // Both hands end within 2 cm of the height and depth of the grip in BuildVacuum, so moving
        // one means moving the other.
        const Vec3 hand{side * 0.09f, hip + 0.2f, 0.25f};
        torso.Tube(shoulder, hand - shoulder, glm::length(hand - shoulder), 0.06f, 0.05f, 5, suit);
        torso.Ball(hand, 0.055f, 2, 5, skin);
    }
    // The torso ends at hip + 0.41, which is where a skull of radius 0.17 centred at hip + 0.58
    // begins.
    AddHead(torso, look, hip + 0.58f);
    AddMeshPart(root->transform(), "Torso", torso, material);

    for (float side : {-1.0f, 1.0f}) {
        MeshBuilder leg;
        // Modelled downwards from the hip and placed at hip height, so a leg turned about its own
        // origin swings from the hip, and its sole rests on the deck.
        leg.Box(Vec3(0, -hip * 0.5f, 0), Vec3(0.075f, hip * 0.5f, 0.08f), suit);
        leg.Box(Vec3(0, -hip + 0.04f, 0.03f), Vec3(0.085f, 0.04f, 0.11f), trim);  // boot
        AddMeshPart(root->transform(), side < 0 ? "LegL" : "LegR", leg, material,
                    Vec3(side * 0.1f, hip, 0));
    }
    return root;
}

}  // namespace siphon
