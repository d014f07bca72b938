// The vacuums: a tank on the back, a hose over the shoulder and a nozzle held
// in both hands whose mouth sits at the same spot for every model, so the
// suction stream and the digging volume fit them all. The nozzle pulses
// while it sucks (clip "Blow").
#include <array>
#include <cmath>
#include <string>

#include "content/models/CharacterModels.h"
#include "content/models/ModelParts.h"
#include "engine/core/Log.h"
#include "engine/ui/Animation.h"

namespace siphon {
namespace {

enum class Mouth { Round, Wide, Twin, Square, Ringed, Funnel };

struct VacuumLook {
    const char* name;
    unsigned body, accent, mouth;
    Mouth shape;
};

// A row's position is the index BuildVacuum takes, and row 0 is also the fallback, so reordering
// changes what each index shows.
constexpr std::array<VacuumLook, 6> kVacuums{{
    {"Basic", 0x9aa3ab, 0x4c545b, 0x2b2f33, Mouth::Round},
    {"Gold", 0xf2c230, 0xa8741a, 0x3a2a10, Mouth::Wide},
    {"Twin", 0x58b85a, 0x2d6a30, 0x1b301c, Mouth::Twin},
    {"Blocky", 0xd8403a, 0x7a1e1a, 0x2a0d0c, Mouth::Square},
    {"Ringed", 0x8b5cd6, 0xe0d0ff, 0x24163a, Mouth::Ringed},
    {"Chrome", 0xdfe6ec, 0x6fa8dc, 0x30363c, Mouth::Funnel},
}};

constexpr float kBlowLength = 0.36f;  // s per pulse
constexpr float kBlowSwell = 0.14f;   // how much wider the mouth gets at the peak

// The nozzle in its own frame: +z is the way the mouth faces, the mouth at z = 0
// and the grip behind it.
MeshBuilder NozzleMesh(const VacuumLook& look, float pipeLength) {
    // pipeLength is the distance from grip to mouth. The branches with round pipes give up part of
    // it to the flare in front, 0.3 for the funnel, so it must be longer than that or a pipe gets
    // a negative length.
    const Vec4 body = Hex(look.body), accent = Hex(look.accent), mouth = Hex(look.mouth);
    MeshBuilder m;
    const Vec3 back{0.0f, 0.0f, -pipeLength};
    switch (look.shape) {
        case Mouth::Round:
            // The pipe ends at -0.1 and the flare starts at -0.12, so they overlap by 0.02 and no
            // gap shows.
            m.Tube(back, kForward, pipeLength - 0.1f, 0.05f, 0.06f, 7, body);
            m.Tube(Vec3(0, 0, -0.12f), kForward, 0.12f, 0.07f, 0.16f, 8, accent);
            // Straddles the mouth plane, so the dark disc lies 5 mm in front of the flare's end;
            // its smaller radius leaves a rim of 0.02.
            m.Tube(Vec3(0, 0, -0.005f), kForward, 0.01f, 0.14f, 0.14f, 8, mouth);
            break;
        case Mouth::Wide:
            m.Tube(back, kForward, pipeLength - 0.16f, 0.055f, 0.07f, 8, body);
            m.Tube(Vec3(0, 0, -0.18f), kForward, 0.18f, 0.08f, 0.24f, 10, accent);
            m.Tube(Vec3(0, 0, -0.005f), kForward, 0.01f, 0.22f, 0.22f, 10, mouth);
            break;
        case Mouth::Twin:
            for (float side : {-1.0f, 1.0f}) {
                Vec3 o{side * 0.07f, 0, 0};
                m.Tube(back + o, kForward, pipeLength - 0.08f, 0.04f, 0.045f, 6, body);
                m.Tube(o - Vec3(0, 0, 0.1f), kForward, 0.1f, 0.05f, 0.09f, 7, accent);
                m.Tube(o - Vec3(0, 0, 0.005f), kForward, 0.01f, 0.08f, 0.08f, 7, mouth);
            }
            m.Box(Vec3(0, 0, -pipeLength * 0.6f), Vec3(0.1f, 0.03f, 0.04f), accent);
            break;
        case Mouth::Square:
            // Moved back by 0.05, the pipe runs from 0.05 behind the grip to 0.05 short of the
            // mouth, where it ends inside the block that covers 0 to -0.12.
            m.Box(Vec3(0, 0, -pipeLength * 0.5f - 0.05f), Vec3(0.05f, 0.05f, pipeLength * 0.5f),
                  body);
            m.Box(Vec3(0, 0, -0.06f), Vec3(0.15f, 0.1f, 0.06f), accent);
            m.Box(Vec3(0, 0, -0.004f), Vec3(0.13f, 0.08f, 0.006f), mouth);
            break;
        case Mouth::Ringed:
            m.Tube(back, kForward, pipeLength - 0.1f, 0.05f, 0.05f, 7, body);
            // Rings at 22, 44 and 66 % of the pipe; for a length of 0.5 that is 0.11, 0.22 and
            // 0.33 from the grip end.
            for (int i = 1; i <= 3; ++i)
                m.Tube(back + Vec3(0, 0, pipeLength * 0.22f * static_cast<float>(i)), kForward,
                       0.04f, 0.075f, 0.075f, 8, accent);
            m.Tube(Vec3(0, 0, -0.1f), kForward, 0.1f, 0.06f, 0.15f, 8, body);
            m.Tube(Vec3(0, 0, -0.005f), kForward, 0.01f, 0.13f, 0.13f, 8, mouth);
            break;
        case Mouth::Funnel:
            m.Tube(back, kForward, pipeLength - 0.3f, 0.04f, 0.05f, 8, body);
            m.Tube(Vec3(0, 0, -0.3f), kForward, 0.3f, 0.05f, 0.2f, 10, body);
            m.Tube(Vec3(0, 0, -0.32f), kForward, 0.03f, 0.06f, 0.06f, 8, accent);
            m.Tube(Vec3(0, 0, -0.005f), kForward, 0.01f, 0.19f, 0.19f, 10, mouth);
            break;
    }
    return m;
}

}  // namespace

int VacuumCount() {
    return static_cast<int>(kVacuums.size());
}

GameObject* BuildVacuum(int index, Transform& parent) {
    if (index < 0 || index >= VacuumCount()) {
        Log::Warn("No vacuum model {}; showing vacuum 0", index);
        index = 0;
    }
    const VacuumLook& look = kVacuums[index];
    const Vec4 body = Hex(look.body), accent = Hex(look.accent);
    auto material = MakeModelMaterial(std::string("Vacuum") + look.name);

    GameObject* root = GameObject::Create(std::string("Vacuum_") + look.name, &parent);
    // The root stays at the parent's origin, unlike a skin's, so the deck height is added here to
    // reach the hips.
    const float back = CharacterLayout::kDeck + CharacterLayout::kHip;
    const Vec3 grip{0.0f, back + 0.18f, 0.24f};

    MeshBuilder tank;
    // The tank's front at z = -0.14 meets the back of the skins' torso.
    tank.Box(Vec3(0, back + 0.24f, -0.22f), Vec3(0.16f, 0.2f, 0.08f), body);
    tank.Tube(Vec3(0, back + 0.04f, -0.22f), kUp, 0.4f, 0.09f, 0.09f, 8, accent);
    tank.Ball(Vec3(0, back + 0.46f, -0.22f), 0.09f, 3, 8, body);
    // The hose runs from the tank's top over the right shoulder down to the grip.
    const Vec3 shoulder{0.2f, back + 0.5f, -0.05f};
    const Vec3 tankTop{0.08f, back + 0.5f, -0.22f};
    tank.Tube(tankTop, shoulder - tankTop, glm::length(shoulder - tankTop), 0.035f, 0.035f, 6,
              accent);
    tank.Tube(shoulder, grip + Vec3(0.05f, 0, 0) - shoulder,
              glm::length(grip + Vec3(0.05f, 0, 0) - shoulder), 0.035f, 0.035f, 6, accent);
    AddMeshPart(root->transform(), "Tank", tank, material);

    const Vec3 mouth = CharacterLayout::kMouth;
    // The nozzle's origin is its mouth, so it is placed at the mouth and turned about it; its rear
    // end meets the grip only while kMouthAxis points from grip to mouth.
    GameObject* nozzle = AddMeshPart(root->transform(), "Nozzle",
                                     NozzleMesh(look, glm::length(mouth - grip)), material, mouth);
    nozzle->transform().SetLocalRotation(LookRotation(CharacterLayout::kMouthAxis, kUp));

    auto* anim = root->AddComponent<Animation>();
    AnimationClip blow;
    blow.name = "Blow";
    blow.length = kBlowLength;
    blow.loop = true;
    // The clip may be sampled after the nozzle is gone, so it holds a reference it can check
    // rather than a bare pointer.
    Ref<GameObject> nozzleRef(nozzle);
    blow.sample = [nozzleRef](GameObject&, float t) {
        if (!nozzleRef) return;
        // Squaring the sine makes the pulse start and end flat, so the loop has no jerk: the swell
        // is 1 at t = 0, 1.07 at 0.09, 1.14 at 0.18 and 1 again at 0.36.
        float s = std::sin(3.14159265f * t / kBlowLength);
        float swell = 1.0f + kBlowSwell * s * s;
        // z stays at 1 so that the pipe keeps its length; scaling about the mouth also keeps the
        // mouth in place.
        nozzleRef->transform().SetLocalScale(Vec3(swell, swell, 1.0f));
    };
    anim->AddClip(std::move(blow));
    return root;
}

}  // namespace siphon
