/*
 * Runs a portal's popup and the trip behind it, in either direction. Walking in shows the popup
 * and walking out hides it; an entry then asks for a video and loads the dungeon when the grant
 * comes back, while an exit leaves through the SideLevelExit. Once left_ is set, further triggers
 * and requests to leave do nothing.
 */
#include "game/sidelevels/DungeonPortal.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameCore.h"
#include "game/core/SetShown.h"
#include "game/core/Tags.h"
#include "game/levels/ChunkManager.h"
#include "game/sidelevels/SideLevelExit.h"

namespace siphon {

void DungeonPortal::Start() {
    SetShown(EntryPanel, isEntry);
    SetShown(ExitPanel, !isEntry);
}

void DungeonPortal::OnTriggerEnter(Collider* other) {
    if (!IsPlayer(other) || left_) return;
    SetShown(portalCanvas, true);
    if (isEntry) {
        if (GameCore* core = GameCore::Instance()) core->RewardButtonShown("playDungeonLevel");
        // The planet is kept as it is now, in case the player takes the dungeon.
        if (ChunkManager* l = level.Get())
            if (ISaveDataManager* saver = l->saveDataManager.Get()) saver->SaveJsonData();
    }
    if (level) level->SetGPButton(false);
}

void DungeonPortal::OnTriggerExit(Collider* other) {
    if (IsPlayer(other)) HidePopup();
}

void DungeonPortal::Close() {
    HidePopup();
}

void DungeonPortal::HidePopup() {
    SetShown(portalCanvas, false);
    // After leaving, the game panel's buttons stay hidden, even if the player's collider exits the
    // trigger during the load.
    if (level && !left_) level->SetGPButton(true);
}

void DungeonPortal::BonusLevel() {
    // This object is passed along as the target of the grant, which comes back as BonusLevelClear.
    if (GameCore* core = GameCore::Instance())
        core->OnRewardedAdsButtonClicked("playDungeonLevel", gameObject());
}

void DungeonPortal::BonusLevelClear() {
    GameCore* core = GameCore::Instance();
    if (!isEntry || left_ || !core) return;
    left_ = true;
    SetShown(portalCanvas, false);
    AudioListener::SetVolume(0.0f);
    core->DugeonLevel();
}

void DungeonPortal::Return() {
    if (isEntry || left_) return;
    SideLevelExit* home = way.Get();
    if (!home) {
        Log::Error("The dungeon's exit portal has no way home; staying here");
        return;
    }
    // left_ is set only after Leave succeeds, so a refusal keeps the popup open and the portal
    // usable.
    if (!home->Leave(0.0f)) {
        Log::Info("The dungeon runs without the application core; staying here");
        return;
    }
    left_ = true;
    SetShown(portalCanvas, false);
}

}  // namespace siphon
