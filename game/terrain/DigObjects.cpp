/*
 * Breaks an object apart one part at a time, by vacuum or by bomb. While it is active, Update
 * builds up work and shows the crack stage that matches it; RemovePart moves the crack on by one
 * stage per call instead. Both advance the same current part and stage, and each part they break
 * asks the level for one ore piece.
 */
#include "game/terrain/DigObjects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/core/SetShown.h"

namespace siphon {
void DigObjects::ShowStage(int part, int stage, bool shown) {
    if (part < 0 || part >= static_cast<int>(Parts.size()) || !Parts[static_cast<size_t>(part)])
        return;
    Transform& p = Parts[static_cast<size_t>(part)]->transform();
    if (stage >= 0 && stage < p.childCount()) p.GetChild(stage)->gameObject()->SetActive(shown);
}

void DigObjects::RemoveCollider() {
    if (auto* collider = GetComponent<Collider>()) Destroy(collider);
}

void DigObjects::SpawnPieceAbove() {
    if (ITerrainLevel* owner = level.Get())
        owner->FreeBuriedOre(oreType, transform().position() + transform().up());
}

void DigObjects::SetState(DigObjData dod) {
    const int parts = static_cast<int>(Parts.size());
    i = std::clamp(dod.Part, 0, parts);
    Last = std::clamp(dod.Crack, 0, kStages - 1);
    for (int k = 0; k < i; ++k) SetShown(Parts[static_cast<size_t>(k)], false);
    if (i < parts) {
        // Hidden before the saved stage is shown, so that a saved stage of 0 ends up visible.
        ShowStage(i, 0, false);
        ShowStage(i, Last, true);
    } else {
        RemoveCollider();
        Active = false;
    }
}

void DigObjects::Update() {
    if (!Active) return;
    const int parts = static_cast<int>(Parts.size());
    if (i >= parts) {
        Active = false;
        return;
    }
    const ITerrainLevel* owner = level.Get();
    const float power = owner ? owner->VacuumPower() : 1.0f;
    t += Time::deltaTime * power;
    // With DigTime 3, t = 1.6 gives floor(2.13) = 2. A DigTime of 0 or less goes straight to the
    // last stage, and the part breaks in the same update.
    const int s = DigTime > 0.0f ? std::clamp(static_cast<int>(std::floor(t / DigTime * kStages)),
                                              0, kStages - 1)
                                 : kStages - 1;
    if (s != Last) {
        ShowStage(i, Last, false);
        ShowStage(i, s, true);
        Last = s;
    }
    if (t < DigTime) return;
    SetShown(Parts[static_cast<size_t>(i)], false);
    t = 0.0f;
    ++i;
    if (ITerrainLevel* here = level.Get()) here->PlayStoneCollect(CollectEffect);
    SpawnPieceAbove();
    if (i >= parts) {
        // Without its collider the object draws no more contacts, but unlike after a final blast
        // it stays in the scene.
        RemoveCollider();
        Active = false;
    }
}

void DigObjects::RemovePart() {
    const int parts = static_cast<int>(Parts.size());
    if (i >= parts) return;  // already broken apart; its object is on its way out
    // An uncracked part among the first three takes four blasts: three bring it to stage 3 and the
    // fourth breaks it.
    if (Last + 1 < kStages) {
        // Blasts crack only the first three parts.
        if (i > 2) return;
        ShowStage(i, Last, false);
        ShowStage(i, Last + 1, true);
        ++Last;
        return;
    }
    SetShown(Parts[static_cast<size_t>(i)], false);
    Last = 0;
    ++i;
    SpawnPieceAbove();
    if (i >= parts) Destroy(gameObject());
}

}  // namespace siphon
