/*
 * Makes pieces on a timer, piles them as children of its own transform and hands them to the
 * player's stack. The child count is the only record of the pile: it decides when to stop, which
 * slot comes next and which piece is newest.
 */
#include "game/automation/AutoMiner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Animation.h"
#include "game/ore/GemPool.h"
#include "game/ore/Ore.h"
#include "game/ore/Stacker.h"

namespace siphon {

// Two across, three deep, then a new layer. For c = 9: x is 0.18, the layer is 1 so y is 0.18, and
// the row is 4 % 3 = 1 so z is 0.
Vec3 AutoMiner::PileSlot(int c) {
    return Vec3(static_cast<float>(c % 2) * 0.36f - 0.18f, static_cast<float>(c / 6) * 0.18f,
                0.55f - static_cast<float>((c / 2) % 3) * 0.55f);
}

// Counts every direct child, so anything else parented here would take up a slot.
int AutoMiner::pileCount() const {
    return transform().childCount();
}

void AutoMiner::Update() {
    // A full pile stops the machine; its clock waits with it.
    if (pileCount() >= maxCount) return;
    timer_ += Time::deltaTime;
    if (timer_ < delay) return;
    timer_ = 0.0f;
    if (anim) anim->Play();
    GemPool* pool = GemPool::Instance();
    if (!pool) return;
    // Counted before the new piece joins the pile; afterwards the index would be one too high.
    const int c = pileCount();
    const Vec3 at = spawnPoint ? spawnPoint->transform().position() : transform().position();
    GameObject* made = pool->GetFromPool(Cost, &transform(), at, Identity());
    if (Ore* piece = made ? made->GetComponent<Ore>() : nullptr) piece->Place(PileSlot(c));
}

void AutoMiner::OnTriggerStay(Collider* other) {
    if (!other->gameObject()->CompareTag("Player")) return;
    Stacker* stack = playerStack.Get();
    if (!stack || stack->isFull() || pileCount() == 0) return;
    // Taking the last child keeps the lower slots filled, so the count still names the next free
    // one.
    Transform* newest = transform().GetChild(pileCount() - 1);
    stack->AddToStack(newest->gameObject()->GetComponent<Ore>(), true);
}

std::vector<int> AutoMiner::Save() {
    std::vector<int> costs;
    // Inactive objects are searched too, but only pieces whose component is enabled are saved.
    for (Ore* piece : gameObject()->GetComponentsInChildren<Ore>(true))
        if (piece->enabled()) costs.push_back(piece->Cost);
    return costs;
}

void AutoMiner::SpawnInStack(int cost) {
    GemPool* pool = GemPool::Instance();
    if (!pool) {
        Log::Error("Auto-miner: no gem pool; a saved piece of value {} is lost", cost);
        return;
    }
    const int c = pileCount();
    GameObject* made = pool->GetFromPool(cost, &transform(), Vec3(0.0f), Identity());
    if (Ore* piece = made ? made->GetComponent<Ore>() : nullptr) piece->PlaceOnGround(PileSlot(c));
}

}  // namespace siphon
