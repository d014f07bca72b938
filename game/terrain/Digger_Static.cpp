/*
 * Turns every soil marker that stays in the volume into a chunk and tile through SoilMarker and
 * queues it; markers that resolve to null are skipped.
 */
#include "game/terrain/Digger_Static.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/Tags.h"
#include "game/terrain/DigChunk.h"

namespace siphon {

void Digger_Static::OnTriggerStay(Collider* other) {
    if (!other->gameObject()->CompareTag(Tags::kVerCol)) return;
    int tile = 0;
    if (DigChunk* chunk = markers_.Resolve(other, tile)) chunk->AddToClean(tile);
}

}  // namespace siphon
