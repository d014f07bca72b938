#include "game/powerups/ExtraDynamite.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/SetShown.h"
#include "game/levels/ChunkManager.h"
#include "game/powerups/FreeOffer.h"
#include "game/powerups/PadHelpers.h"
#include "game/ui/AudioManager.h"

namespace siphon {

int ExtraDynamiteTrigger::FreeIndex() const {
    return FreeOffer::kExtraDynamite;
}

void ExtraDynamiteTrigger::Grant() {
    if (level) {
        level->AddBomb();
        level->AddBomb();
    }
    SetShown(UIPopUp, false);
    PanelButtons(level.Get(), true);
    // No cool-down is set: the counter finds what is left (usually nothing)
    // and the pad is ready again at once.
    StartCounter();
}

void BombCollectable::OnTriggerEnter(Collider* other) {
    if (taken_ || !other || !other->gameObject()->CompareTag("Player")) return;
    taken_ = true;  // one bomb, even if two colliders of the player enter in one step
    if (level) level->AddBomb();
    if (AudioManager::Instance()) AudioManager::Instance()->PlayCollect();
    if (Effect) Effect.Instantiate(nullptr, transform().position(), Identity());
    Destroy(gameObject());
}

}  // namespace siphon
