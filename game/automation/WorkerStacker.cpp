/*
 * Keeps the pieces a worker carries as children of this node, with a count that also picks the
 * next free slot. Pieces arrive through the trigger or, on a restore, from the gem pool; RemoveObj
 * only lowers the count.
 */
#include "game/automation/WorkerStacker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/ore/GemPool.h"
#include "game/ore/Ore.h"

namespace siphon {

// Four pieces to a layer, two by two. Piece 6 lands at x -0.19, height 0.18 (second layer), z
// -0.38.
Vec3 WorkerStacker::PickupSlot(int k) {
    return Vec3(static_cast<float>(k % 2) * 0.38f - 0.19f, static_cast<float>(k / 4) * 0.18f,
                -static_cast<float>((k / 2) % 2) * 0.38f);
}

// The same layout with a slightly narrower and deeper layer: piece 6 goes to (-0.18, 0.18, -0.55).
Vec3 WorkerStacker::RestoreSlot(int k) {
    return Vec3(static_cast<float>(k % 2) * 0.36f - 0.18f, static_cast<float>(k / 4) * 0.18f,
                -static_cast<float>((k / 2) % 2) * 0.55f);
}

// Works on staying rather than entering, so a piece touched while the stack was full is taken once
// there is room.
void WorkerStacker::OnTriggerStay(Collider* other) {
    if (i >= MaxCount || !other->gameObject()->CompareTag("Ore")) return;
    AddToStack(other->GetComponent<Ore>());
}

void WorkerStacker::AddToStack(Ore* piece) {
    // The count moves on only when the piece accepts, so a refusal leaves no empty slot.
    if (piece && piece->Stack(&transform(), PickupSlot(i))) ++i;
}

void WorkerStacker::RemoveObj(int count) {
    i -= count;
    if (i < 0) {
        Log::Warn("Worker stack: {} pieces taken from a stack that counted fewer; it counts 0",
                  count);
        i = 0;
    }
}

std::vector<int> WorkerStacker::Save() {
    // A worker hidden as the level is left still keeps what it carries.
    std::vector<int> costs;
    // Passing true includes inactive children; pieces whose Ore is disabled are left out.
    for (Ore* piece : gameObject()->GetComponentsInChildren<Ore>(true))
        if (piece->enabled()) costs.push_back(piece->Cost);
    return costs;
}

// Does not check MaxCount, so a restored stack may exceed its capacity; it then picks up nothing
// until enough is unloaded.
void WorkerStacker::SpawnInStack(int cost) {
    GemPool* pool = GemPool::Instance();
    if (!pool) {
        Log::Error("Worker stack: no gem pool; a saved piece of value {} is lost", cost);
        return;
    }
    GameObject* made = pool->GetFromPool(cost, &transform(), Vec3(0.0f), Identity());
    Ore* piece = made ? made->GetComponent<Ore>() : nullptr;
    if (!piece) return;  // the pool logged why
    piece->PlaceInStack(RestoreSlot(i));
    ++i;
}

}  // namespace siphon
