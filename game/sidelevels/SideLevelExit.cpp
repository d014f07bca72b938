/*
 * Brackets a side level's run: Begin takes the snapshot of the currencies and reports the start,
 * Leave stores them, reports completion and schedules the way home. In between, losing focus,
 * pausing or quitting also stores them. The two flags make each end happen once.
 */
#include "game/sidelevels/SideLevelExit.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "game/core/GameCore.h"
#include "game/levels/ChunkManager.h"

namespace siphon {

void SideLevelExit::Begin(int id) {
    // A second Begin would replace the snapshot and lose what was earned so far.
    if (begun_) return;
    begun_ = true;
    levelID_ = id;
    if (ChunkManager* l = level.Get()) earnings_ = SideLevelEarnings::At(*l);
    GameCore* core = GameCore::Instance();
    if (!core) return;
    core->optionalLevelStart(id, levelType);
    // Scheduled on the core, which outlives every scene.
    Ref<GameCore> coreRef(core);
    core->Invoke(
        [coreRef] {
            // The reference is checked when the callback runs, since the core could be gone after
            // the delay.
            if (coreRef) coreRef->loaded();
        },
        coverDelay);
}

bool SideLevelExit::Leave(float delay) {
    GameCore* core = GameCore::Instance();
    if (left_ || !core) return false;
    left_ = true;
    if (ChunkManager* l = level.Get())
        earnings_.Store(*l, levelType);
    else if (!storesOwnCounters)
        Log::Error("Side level \"{}\" has no level state; nothing earned is stored", levelType);
    core->optionalLevelComplete(levelID_, levelType);
    Ref<GameCore> coreRef(core);
    core->Invoke(
        [coreRef] {
            if (!coreRef) return;
            // Left muted, like a planet; the planet's canvas turns sound on again.
            AudioListener::SetVolume(0.0f);
            coreRef->LevelEnd();
        },
        delay);
    return true;
}

void SideLevelExit::StoreWhileRunning() {
    // After Leave the amounts are already stored, so a later pause or quit adds nothing.
    if (!begun_ || left_ || !GameCore::Instance()) return;
    if (ChunkManager* l = level.Get()) earnings_.Store(*l, levelType);
}

void SideLevelExit::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) StoreWhileRunning();
}

void SideLevelExit::OnApplicationPause(bool paused) {
    if (paused) StoreWhileRunning();
}

void SideLevelExit::OnApplicationQuit() {
    StoreWhileRunning();
}

}  // namespace siphon
