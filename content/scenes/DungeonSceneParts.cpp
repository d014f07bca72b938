/*
 * Assembles the dungeon pieces as trees of game objects: diggable objects, coins and portals. Each
 * builder creates a root, gives it its physics or pad, its game component and its meshes, and
 * returns that component with its fields filled in. BuildDungeonObject calls BuildDungeonCoin for
 * its contents, so loose and hidden coins are built alike, and it passes the level and the counter
 * through to them. Whatever is to appear later is built at once and left inactive, so showing it
 * needs no building during play.
 */
#include "content/scenes/DungeonSceneParts.h"

#include <algorithm>
#include <cmath>

#include "content/models/ModelParts.h"
#include "content/scenes/DropDungeonHud.h"
#include "content/stations/PadParts.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/core/Tags.h"
#include "game/levels/ChunkManager.h"
#include "game/sidelevels/DungeonCoin.h"
#include "game/sidelevels/DungeonObject.h"
#include "game/sidelevels/DungeonPortal.h"

namespace siphon {
namespace {

constexpr float kPi = 3.14159265f;

// The function-local static makes the material on the first call and hands the same one to every
// later call, so the pieces differ only in their mesh colours.
const std::shared_ptr<Material>& DungeonMaterial() {
    static const auto material = MakeModelMaterial("Dungeon");
    return material;
}

// Each stage a little more broken than the one before: lower and darker.
MeshBuilder StageMesh(DungeonLook look, int stage, int stages) {
    // Stage 0 gives 1.0, stage 1 gives 0.78 and stage 2 gives 0.56. The factor stays positive up
    // to stage 4 (0.12).
    const float f = 1.0f - 0.22f * static_cast<float>(stage);
    MeshBuilder m;
    switch (look) {
        case DungeonLook::Urn: {
            const unsigned body[3] = {0x3fb6a8, 0x2f8f84, 0x236b63};
            m.Tube(Vec3(0.0f), kUp, 0.9f * f, 0.35f, 0.55f, 10, Hex(body[stage % 3]));
            // The neck starts at the height where the body ends, 0.9 * f, so it stays seated on
            // the body at every stage: at 0.504 for stage 2.
            m.Tube(Vec3(0.0f, 0.9f * f, 0.0f), kUp, 0.35f * f, 0.55f, 0.3f, 10, Hex(0xd9c27a));
            break;
        }
        case DungeonLook::Boulder: {
            const unsigned rock[3] = {0x8a7f72, 0x756b60, 0x5e564d};
            // The vertical scale flattens the ball and its centre drops by the same factor, so the
            // underside stays just below the floor: at -0.1 for stage 0 and -0.056 for stage 2.
            m.Ball(Vec3(0.0f, 0.6f * f, 0.0f), 0.7f, 4, 7, Hex(rock[stage % 3]),
                   Vec3(1.0f, f, 1.0f));
            m.Box(Vec3(0.2f, 0.7f * f, 0.45f), Vec3(0.12f), Hex(0xffc94a));  // a glint of gold
            break;
        }
        case DungeonLook::Chest: {
            const unsigned wood[3] = {0xa0522d, 0x8b4726, 0x6e381e};
            m.Box(Vec3(0.0f, 0.35f, 0.0f), Vec3(0.6f, 0.35f, 0.4f), Hex(wood[stage % 3]));
            // The last stage has no lid: with three stages, stages 0 and 1 carry it and stage 2
            // shows an open chest. The body keeps its size throughout.
            if (stage < stages - 1)
                m.Box(Vec3(0.0f, 0.75f, 0.0f), Vec3(0.62f, 0.08f * f, 0.42f), Hex(0xd4a017));
            m.Box(Vec3(0.0f, 0.4f, 0.41f), Vec3(0.1f, 0.12f, 0.02f), Hex(0xffd34d));
            break;
        }
    }
    return m;
}

// A shake of the object at each break.
Animation* AddKnock(GameObject& go) {
    auto* anim = go.AddComponent<Animation>();
    anim->AddClip({"Knock", 0.3f, false, [](GameObject& o, float t) {
                       // Half a sine wave swells the width to 1.12 at 0.15 s while the height
                       // falls to 1 / 1.12, about 0.89. The clamp holds the scale at 1 if the clip
                       // is sampled past its end.
                       const float s = 1.0f + 0.12f * std::sin(kPi * std::min(1.0f, t / 0.3f));
                       o.transform().SetLocalScale(Vec3(s, 1.0f / s, s));
                   }});
    return anim;
}

}  // namespace

DungeonCoin* BuildDungeonCoin(Transform& parent, Vec3 at, ChunkManager& level,
                              RectTransform* coinCounter) {
    GameObject* go = GameObject::Create("DungeonCoin", &parent);
    go->transform().SetPosition(at);
    go->AddComponent<BoxCollider>(Vec3(0.5f, 0.5f, 0.5f), Vec3(0.0f, 0.25f, 0.0f));
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(0.1f);
    body->SetDrag(2.0f);
    // Physics may push the coin but not tip it. The visible turning is done by the Spin child
    // alone, so the collider does not turn with it.
    body->SetFreezeRotation(true);
    auto* coin = go->AddComponent<DungeonCoin>();
    coin->level = &level;
    coin->CoinUI = coinCounter;

    GameObject* spin = GameObject::Create("Spin", &go->transform());
    spin->transform().SetLocalPosition(Vec3(0.0f, 0.35f, 0.0f));
    MeshBuilder m;
    m.Tube(Vec3(0.0f, 0.0f, -0.04f), Vec3(0.0f, 0.0f, 1.0f), 0.08f, 0.28f, 0.28f, 12,
           Hex(0xffc61a));
    m.Tube(Vec3(0.0f, 0.0f, 0.04f), Vec3(0.0f, 0.0f, 1.0f), 0.01f, 0.18f, 0.18f, 12, Hex(0xfff0a0));
    AddMeshPart(spin->transform(), "Face", m, DungeonMaterial());
    auto* turn = spin->AddComponent<Animation>();
    turn->playAutomatically = true;
    // One full turn takes 1.6 s, so the face is at 90 degrees after 0.4 s. The end angle of 360
    // matches the start, which lets the loop restart without a jump.
    turn->AddClip({"Turn", 1.6f, true, [](GameObject& o, float t) {
                       o.transform().SetLocalRotation(
                           AngleAxis(360.0f * t / 1.6f, Vec3(0.0f, 1.0f, 0.0f)));
                   }});
    MeshBuilder glow;
    glow.Tube(Vec3(0.0f, 0.01f, 0.0f), kUp, 0.02f, 0.45f, 0.45f, 12, Hex(0xffe066, 0.6f));
    // The glow hangs on the coin itself rather than on Spin, so the disc lies still below the
    // turning face.
    coin->Effect = AddMeshPart(go->transform(), "Glow", glow, DungeonMaterial());
    return coin;
}

DungeonObject* BuildDungeonObject(Transform& parent, DungeonLook look, Vec3 at, int stages,
                                  float digTime, int coins, ChunkManager& level,
                                  RectTransform* coinCounter) {
    GameObject* go = GameObject::Create("DungeonObject", &parent);
    go->tag = Tags::kCashObject;
    go->transform().SetPosition(at);
    go->AddComponent<BoxCollider>(Vec3(1.2f, 1.2f, 1.0f), Vec3(0.0f, 0.6f, 0.0f));
    auto* object = go->AddComponent<DungeonObject>();
    object->DigTime = digTime;
    GameObject* looks = GameObject::Create("Stages", &go->transform());
    // The knock scales only the Stages child, so the root with its collider keeps its scale.
    object->anim = AddKnock(*looks);
    for (int k = 0; k < stages; ++k) {
        GameObject* stage = AddMeshPart(looks->transform(), "Stage" + std::to_string(k),
                                        StageMesh(look, k, stages), DungeonMaterial());
        // Every stage mesh exists from the start and just the first is visible. Parts holds them
        // in stage order, so an index into it is the stage number.
        stage->SetActive(k == 0);
        object->Parts.emplace_back(stage);
    }
    // The contents sit where the object stood and wait to be shown.
    GameObject* spawn = GameObject::Create("Contents", &parent);
    for (int k = 0; k < coins; ++k) {
        // The coins form an even ring of radius 0.6 around the object: with four coins, k = 1
        // gives 90 degrees and the offset (0, 0.3, 0.6).
        const float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(std::max(coins, 1));
        BuildDungeonCoin(spawn->transform(),
                         at + Vec3(0.6f * std::cos(a), 0.3f, 0.6f * std::sin(a)), level,
                         coinCounter);
    }
    // The holder is a sibling of the object, not its child, so hiding or scaling the object leaves
    // the coins alone. Switching the holder on reveals them all at once.
    spawn->SetActive(false);
    object->Spawn = spawn;
    return object;
}

DungeonPortal* BuildDungeonPortal(bool isEntry, Vec3 at, Transform& canvasRoot,
                                  ChunkManager& level) {
    GameObject* holder = GameObject::Create(isEntry ? "DungeonEntry" : "DungeonExit");
    GameObject* pad = PadObject("Portal", holder->transform(), at, kPadRadius);
    MeshBuilder arch;
    const Vec4 stone = Hex(isEntry ? 0x4b3f72 : 0x2b6f6a);
    const Vec4 light = Hex(isEntry ? 0xb388ff : 0x64ffda, 0.85f);
    // Low enough that the camera over the player sees the whole arch.
    for (float s : {-1.0f, 1.0f})
        arch.Box(Vec3(s * 0.95f, 0.8f, 0.0f), Vec3(0.18f, 0.8f, 0.2f), stone);
    arch.Box(Vec3(0.0f, 1.7f, 0.0f), Vec3(1.15f, 0.18f, 0.22f), stone);
    arch.Box(Vec3(0.0f, 0.8f, 0.0f), Vec3(0.77f, 0.78f, 0.05f), light);
    arch.Tube(Vec3(0.0f), kUp, 0.06f, 1.2f, 1.1f, 16, light);
    // Only the arch is shrunk, and the pad keeps its kPadRadius. The lintel's centre at 1.7 comes
    // down to about 1.1.
    AddMeshPart(pad->transform(), "Arch", arch, DungeonMaterial())
        ->transform()
        .SetLocalScale(Vec3(0.65f));

    auto* portal = pad->AddComponent<DungeonPortal>();
    portal->isEntry = isEntry;
    portal->level = &level;
    // Both panels are built and wired whatever isEntry says, so EntryPanel and ExitPanel are both
    // set on either kind of portal.
    HudPopup entry = BuildHudPopup(canvasRoot, "A dungeon!", "Watch a video to explore it", "WATCH",
                                   Rgb(0xe8a33a), true);
    MakeIcon("Icon", &entry.action->gameObject()->transform(),
             RectSpec::At({0.0f, 0.5f}, {30, 0}, {70, 70}), "video");
    HudPopup exit = BuildHudPopup(canvasRoot, "Leave the dungeon?", "Your coins are kept", "RETURN",
                                  Rgb(0x2ec4b6), true);
    // One popup object with the panel of each role under it.
    GameObject* popup =
        MakeRect(isEntry ? "DungeonEntryPopup" : "DungeonExitPopup", &canvasRoot, RectSpec::Fill());
    for (HudPopup* p : {&entry, &exit}) {
        // Passing false keeps the panel's local layout under its new parent. Both the panel and
        // the shared popup are switched off here, so both must be active for the panel to be seen.
        p->popup->transform().SetParent(&popup->transform(), false);
        p->popup->SetActive(false);
    }
    popup->SetActive(false);
    portal->portalCanvas = popup;
    portal->EntryPanel = entry.popup;
    portal->ExitPanel = exit.popup;
    OnClick(entry.action, portal, [](DungeonPortal& d) { d.BonusLevel(); });
    OnClick(exit.action, portal, [](DungeonPortal& d) { d.Return(); });
    for (Button* close : {entry.close, exit.close})
        OnClick(close, portal, [](DungeonPortal& d) { d.Close(); });
    return portal;
}

}  // namespace siphon
