/*
 * Moves carried pieces from a stack to the collect point while the carrier stays in the trigger.
 * Each stay event unloads up to two pieces, from the player's linked stack or from the worker
 * stack found at or above the collider's object. The animations follow the player alone: they
 * start on entry with a loaded stack and stop when it runs empty or the player leaves.
 */
#include "game/selling/DropPoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Animation.h"
#include "game/core/GameCore.h"
#include "game/core/Tags.h"
#include "game/ore/Ore.h"
#include "game/ore/Stacker.h"

namespace siphon {

Transform* DropPoint::PlayerAnchor() const {
    return Stacker ? &Stacker->transform() : nullptr;
}

Transform* DropPoint::Target() {
    // Without a collect point the station itself is the target.
    return CollectPoint ? &CollectPoint->transform() : &transform();
}

void DropPoint::PlayAnims(bool play) {
    for (Animation* a : {anim.Get(), anim2.Get()}) {
        if (!a) continue;
        if (play)
            a->Play();
        else
            a->Stop();
    }
}

void DropPoint::OnTriggerEnter(Collider* other) {
    if (!IsPlayer(other)) return;
    Transform* anchor = PlayerAnchor();
    if (anchor && anchor->childCount() > 0) PlayAnims(true);
}

void DropPoint::OnTriggerStay(Collider* other) {
    GameObject* go = other->gameObject();
    if (IsPlayer(go)) {
        UnloadPlayer();
    } else if (go->CompareTag(Tags::kWorker)) {
        if (IWorkerStack* worker = go->GetComponentInParent<IWorkerStack>()) UnloadWorker(*worker);
    }
}

void DropPoint::OnTriggerExit(Collider* other) {
    if (!IsPlayer(other)) return;
    PlayAnims(false);
    if (GameCore* core = GameCore::Instance()) core->ShowInterstitials("vaccumCash");
}

void DropPoint::UnloadPlayer() {
    Transform* anchor = PlayerAnchor();
    if (!anchor) return;
    // The qualified name is needed because the member Stacker hides the type of the same name.
    auto* stack = Stacker->GetComponent<siphon::Stacker>();
    for (int pass = 0; pass < kPassesPerStep; ++pass) {
        // Counted anew each pass, so a stack of one ends after a single piece.
        if (anchor->childCount() == 0) break;
        if (stack) stack->RemoveObj(1);
        Transform* top = anchor->GetChild(anchor->childCount() - 1);
        if (Ore* piece = top->gameObject()->GetComponent<Ore>())
            piece->Collect(Target(), Vec3(0.0f), conveyor);
        else
            top->SetParent(Target(), true);  // not a piece: off the stack all the same
        // The player may stay in the trigger after selling out, so waiting for the exit event
        // would keep the animations running.
        if (anchor->childCount() == 0) PlayAnims(false);
    }
}

// Works like UnloadPlayer, except that the worker is told of each removal through its interface
// and the animations are left alone.
void DropPoint::UnloadWorker(IWorkerStack& worker) {
    Transform* anchor = worker.StackAnchor();
    if (!anchor) return;
    for (int pass = 0; pass < kPassesPerStep; ++pass) {
        if (anchor->childCount() == 0) break;
        worker.RemoveObj(1);
        Transform* top = anchor->GetChild(anchor->childCount() - 1);
        if (Ore* piece = top->gameObject()->GetComponent<Ore>())
            piece->Collect(Target(), Vec3(0.0f), conveyor);
        else
            top->SetParent(Target(), true);
    }
}

}  // namespace siphon
