#include "game/devtools/DebugCalls.h"

#include "engine/core/Log.h"
#include "game/core/GameCore.h"
#include "game/core/PrefKeys.h"
#include "game/levels/ChunkManager.h"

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

}  // namespace siphon
