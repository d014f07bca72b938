/*
 * Pays the set amount of cash or coins into the linked level through that level's own update
 * calls; without a level it only logs.
 */
#include "game/devtools/TestResources.h"

#include "engine/core/Log.h"
#include "game/levels/ChunkManager.h"

namespace siphon {

void TestResources::AddResource() {
    ChunkManager* l = level.Get();
    if (!l) {
        Log::Info("Debug Events can not be used in current level");
        return;
    }
    switch (type) {
        case ResousceType::Cash:
            l->UpdateCash(value);
            break;
        case ResousceType::Coin:
            l->UpdateCoins(value);
            break;
    }
}

}  // namespace siphon
