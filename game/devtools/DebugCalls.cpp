#include "game/devtools/DebugCalls.h"

#include "engine/core/Log.h"
#include "game/core/GameCore.h"
#include "game/core/PrefKeys.h"
#include "game/levels/ChunkManager.h"
#include "game/worlds/Rocket.h"

namespace siphon {

ChunkManager* DebugCalls::Level() const {
    ChunkManager* l = level.Get();
    if (!l) Log::Info("Debug Events can not be used in current level");
    return l;
}

void DebugCalls::UnlockLevels() {
    ChunkManager* l = Level();
    if (!l) return;
    if (GameCore* core = GameCore::Instance()) core->UnlockedLevel = kUnlockedLevel;
    prefs::kUnlockedLevel.Set(kUnlockedLevel);
    if (IRocketPad* pad = l->pad.Get()) pad->LoadPanets();
    Log::Info("Debug: every planet unlocked");
}

void DebugCalls::AddCash() {
    if (ChunkManager* l = Level()) l->UpdateCash(kCash);
}

void DebugCalls::AddCoins() {
    if (ChunkManager* l = Level()) l->UpdateCoins(kCoins);
}

void DebugCalls::BonusLevel() {
    ChunkManager* l = Level();
    if (!l) return;
    if (leaving_) return;  // a second press while the level is on its way out
    leaving_ = true;
    if (Rocket* pad = rocket.Get(); pad && pad->RoadOpen()) {
        pad->BonusLevelClear();
    } else {
        // Before the first star the rocket stays: the level leaves by itself
        // and the player comes back to this planet.
        l->Cleared("BonusLevel");
    }
    Log::Info("Debug: leaving for the drop level");
}

}  // namespace siphon
