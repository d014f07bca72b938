/*
 * Builds the small models of the power-ups out of coloured tubes, boxes and balls, plus a one-shot
 * particle burst. Each model function fills one MeshBuilder and passes it to AddMeshPart with its
 * own material, so a model is a single part under the given parent. Shapes are stacked by hand:
 * boxes take a centre and half sizes, while tubes take a start point, a direction and a length.
 * BurstEffect differs in that it returns a template, whose set-up runs on the object it is given.
 */
#include "content/models/PowerUpModels.h"

#include <cmath>

#include "content/models/LowPoly.h"
#include "content/models/ModelParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace siphon {

GameObject* AddPadModel(Transform& pad, unsigned color, int icon) {
    MeshBuilder mesh;
    const Vec4 tint = Hex(color);
    // Each tube starts where the one below ends: base from 0 to 0.1, coloured disc to 0.13, pole
    // to 1.33.
    mesh.Tube(Vec3(0.0f), kUp, 0.1f, 1.0f, 0.95f, 12, Hex(0x2e3d4f))
        .Tube(Vec3(0.0f, 0.1f, 0.0f), kUp, 0.03f, 0.85f, 0.85f, 12, tint)
        .Tube(Vec3(0.0f, 0.13f, 0.0f), kUp, 1.2f, 0.05f, 0.05f, 6, Hex(0x5a6672));
    const Vec3 sign(0.0f, 1.6f, 0.0f);
    switch (icon) {
        case 0:  // a horseshoe magnet
            mesh.Box(sign + Vec3(-0.22f, 0.0f, 0.0f), Vec3(0.08f, 0.25f, 0.08f), tint)
                .Box(sign + Vec3(0.22f, 0.0f, 0.0f), Vec3(0.08f, 0.25f, 0.08f), tint)
                .Box(sign + Vec3(0.0f, -0.25f, 0.0f), Vec3(0.3f, 0.08f, 0.08f), tint)
                .Box(sign + Vec3(-0.22f, 0.3f, 0.0f), Vec3(0.08f, 0.06f, 0.08f), Hex(0xf4faff))
                .Box(sign + Vec3(0.22f, 0.3f, 0.0f), Vec3(0.08f, 0.06f, 0.08f), Hex(0xf4faff));
            break;
        case 1:  // three stacked crates
            // Centres 0.25 apart with half heights of 0.1 leave gaps of 0.05; the middle crate, k
            // = 1, is the gold one.
            for (int k = 0; k < 3; ++k)
                mesh.Box(sign + Vec3(0.0f, -0.25f + 0.25f * k, 0.0f), Vec3(0.22f, 0.1f, 0.22f),
                         k % 2 ? Hex(0xffd34d) : tint);
            break;
        case 2:  // a nozzle with a bolt
            mesh.Tube(sign + Vec3(-0.3f, 0.0f, 0.0f), kRight, 0.6f, 0.1f, 0.2f, 8, tint)
                .Box(sign + Vec3(0.0f, 0.3f, 0.0f), Vec3(0.06f, 0.15f, 0.06f), Hex(0xffd34d),
                     EulerToQuat(Vec3(0.0f, 0.0f, 25.0f)));
            break;
        case 4:  // a small drone
            mesh.Box(sign, Vec3(0.25f, 0.08f, 0.25f), tint)
                .Tube(sign + Vec3(-0.3f, 0.08f, 0.0f), kUp, 0.02f, 0.15f, 0.15f, 8, Hex(0xf4faff))
                .Tube(sign + Vec3(0.3f, 0.08f, 0.0f), kUp, 0.02f, 0.15f, 0.15f, 8, Hex(0xf4faff));
            break;
        case 5:  // a swirl around a dark core
            mesh.Ball(sign, 0.2f, 4, 8, Hex(0x0b0614))
                .Tube(sign + Vec3(0.0f, -0.03f, 0.0f), kUp, 0.06f, 0.38f, 0.3f, 12, tint);
            break;
        case 6:  // a tank with a flame
            mesh.Box(sign, Vec3(0.18f, 0.22f, 0.1f), tint)
                .Tube(sign + Vec3(0.0f, -0.22f, 0.0f), -kUp, 0.3f, 0.1f, 0.0f, 6, Hex(0xff7a1c));
            break;
        // Icon 3 lands here, and so does any number without a case, so a pad is never left without
        // a sign.
        default:  // two sticks of dynamite
            mesh.Tube(sign + Vec3(-0.12f, -0.3f, 0.0f), kUp, 0.6f, 0.09f, 0.09f, 8, tint)
                .Tube(sign + Vec3(0.12f, -0.3f, 0.0f), kUp, 0.6f, 0.09f, 0.09f, 8, tint)
                .Tube(sign + Vec3(0.0f, 0.3f, 0.0f), kUp, 0.2f, 0.02f, 0.02f, 4, Hex(0xffd34d));
            break;
    }
    return AddMeshPart(pad, "Model", mesh, MakeModelMaterial("PowerUpPad"));
}

GameObject* AddBombModel(Transform& parent) {
    MeshBuilder mesh;
    // The ball's centre sits one radius up, so it rests on y = 0; the neck starts at 0.55, sunk
    // 0.05 into the ball to hide the joint.
    mesh.Ball(Vec3(0.0f, 0.3f, 0.0f), 0.3f, 5, 8, Hex(0x23262b))
        .Tube(Vec3(0.0f, 0.55f, 0.0f), kUp, 0.12f, 0.08f, 0.08f, 6, Hex(0x5a6672))
        .Tube(Vec3(0.0f, 0.67f, 0.0f), kUp, 0.15f, 0.02f, 0.02f, 4, Hex(0xffd34d));
    return AddMeshPart(parent, "Model", mesh, MakeModelMaterial("Bomb"));
}

GameObject* AddPlaceholderModel(Transform& at) {
    MeshBuilder mesh;
    mesh.Tube(Vec3(0.0f), kUp, 0.08f, 1.0f, 0.95f, 12, Hex(0x3a4350))
        .Tube(Vec3(0.0f, 0.08f, 0.0f), kUp, 0.02f, 0.8f, 0.8f, 12, Hex(0x5a6672));
    return AddMeshPart(at, "Placeholder", mesh, MakeModelMaterial("Placeholder"));
}

Template BurstEffect(const char* name, unsigned color, int count) {
    return Template(name, [color, count](GameObject& root) {
        auto* ps = root.AddComponent<ParticleSystem>();
        ps->main.duration = 0.6f;
        ps->main.looping = false;
        ps->main.playOnAwake = true;
        ps->main.startLifetime = MinMax(0.5f, 0.9f);
        ps->main.startSpeed = MinMax(2.0f, 4.0f);
        ps->main.startSize = MinMax(0.1f, 0.22f);
        ps->main.startColor = Hex(color);
        ps->main.gravityModifier = 0.4f;
        ps->main.simulationSpace = SimulationSpace::World;
        ps->emission.rateOverTime = 0.0f;
        // With a zero rate, this single burst at time 0 is the only emission.
        ps->emission.bursts = {{0.0f, count}};
        ps->shape.shapeType = EmitterShape::Sphere;
        ps->shape.radius = 0.4f;
        ps->look.sizeAtEnd = 0.2f;
        ps->look.alphaAtEnd = 0.0f;
        // The burst's last particle dies by 0.9 s, so removal at 1.2 s cuts nothing off; a longer
        // lifetime needs a later removal.
        Destroy(&root, 1.2f);
    });
}

}  // namespace siphon

namespace siphon {

GameObject* AddBlackHoleModel(Transform& parent) {
    MeshBuilder mesh;
    // Unlike the pads, this model is centred on its origin. The outer ring is half as thick as the
    // inner one, so it disappears inside that one and only its rim shows.
    mesh.Ball(Vec3(0.0f), 0.45f, 6, 10, Hex(0x0b0614))
        .Tube(Vec3(0.0f, -0.04f, 0.0f), kUp, 0.08f, 0.9f, 0.75f, 14, Hex(0x8c52d8))
        .Tube(Vec3(0.0f, -0.02f, 0.0f), kUp, 0.04f, 1.2f, 1.0f, 14, Hex(0xb01cff, 0.8f));
    return AddMeshPart(parent, "BlackHoleModel", mesh, MakeModelMaterial("BlackHole"));
}

GameObject* AddJetPackModel(Transform& parent) {
    MeshBuilder mesh;
    mesh.Box(Vec3(0.0f, 0.0f, 0.0f), Vec3(0.25f, 0.3f, 0.12f), Hex(0xd8283a))
        .Tube(Vec3(-0.15f, -0.3f, -0.05f), -kUp, 0.18f, 0.08f, 0.11f, 8, Hex(0x5a6672))
        .Tube(Vec3(0.15f, -0.3f, -0.05f), -kUp, 0.18f, 0.08f, 0.11f, 8, Hex(0x5a6672))
        .Tube(Vec3(-0.15f, -0.48f, -0.05f), -kUp, 0.35f, 0.1f, 0.0f, 6, Hex(0xff7a1c))
        .Tube(Vec3(0.15f, -0.48f, -0.05f), -kUp, 0.35f, 0.1f, 0.0f, 6, Hex(0xff7a1c));
    return AddMeshPart(parent, "JetPackModel", mesh, MakeModelMaterial("JetPack"));
}

GameObject* AddGroundMarkerModel(Transform& parent) {
    MeshBuilder mesh;
    // The dark disc is raised 0.01 so the two tops don't share a plane and flicker; the yellow
    // stays visible between radius 0.6 and 0.9.
    mesh.Tube(Vec3(0.0f), kUp, 0.03f, 0.9f, 0.9f, 16, Hex(0xffd34d, 0.7f))
        .Tube(Vec3(0.0f, 0.01f, 0.0f), kUp, 0.03f, 0.6f, 0.6f, 16, Hex(0x23262b, 0.6f));
    return AddMeshPart(parent, "GroundMarkerModel", mesh, MakeModelMaterial("JetpackGround"));
}

GameObject* AddDroneModel(Transform& parent) {
    MeshBuilder mesh;
    mesh.Box(Vec3(0.0f), Vec3(0.35f, 0.12f, 0.35f), Hex(0x2fb8a8))
        .Ball(Vec3(0.0f, -0.12f, 0.0f), 0.18f, 4, 8, Hex(0x23262b));
    for (int k = 0; k < 4; ++k) {
        // Angles of 45, 135, 225 and 315 degrees send the arms towards the body's corners; for k =
        // 0 the arm ends near (0.39, 0.05, 0.39).
        const float a = 0.785398f + 1.570796f * static_cast<float>(k);
        const Vec3 arm(0.55f * std::cos(a), 0.05f, 0.55f * std::sin(a));
        // Boxes are centred, so the strut sits halfway along the arm. A positive turn about y
        // swings +x towards -z, hence the minus sign; the factor converts radians to degrees.
        mesh.Box(arm * 0.5f, Vec3(0.3f, 0.03f, 0.04f), Hex(0x5a6672),
                 EulerToQuat(Vec3(0.0f, -a * 57.29578f, 0.0f)))
            .Tube(arm, kUp, 0.03f, 0.28f, 0.28f, 10, Hex(0xf4faff, 0.8f));
    }
    return AddMeshPart(parent, "DroneModel", mesh, MakeModelMaterial("Drone"));
}

}  // namespace siphon
