#include "game/economy/UpgradePoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/core/GameCore.h"
#include "game/economy/ChunkManager.h"

namespace siphon {
namespace {

bool IsPlayer(Collider* other) {
    return other && other->CompareTag("Player");
}

// The buy buttons are only usable under the row rule; a press that arrives
// anyway (a stale tap, a script) must not buy a capped level or run cash
// below zero.
bool Buyable(int level, int maxLevel, int price, int cash, const char* what) {
    if (level <= maxLevel && price <= cash) return true;
    Log::Warn("Upgrade of the {} refused: level {} of {}, price {} with {} cash", what, level,
              maxLevel, price, cash);
    return false;
}

}  // namespace

void UpgradePoint::OnEnable() {
    if (ChunkManager* level = ChunkManager::Instance) level->upgradePoint = this;
}

void UpgradePoint::OnTriggerEnter(Collider* other) {
    if (!IsPlayer(other)) return;
    playerInside_ = true;
    popupOpen_ = true;
    ChunkManager* level = ChunkManager::Instance;
    if (level) level->CheckCosts();
    if (UIPopUp) UIPopUp->SetActive(true);
    if (level) level->SetGPButton(false);
}

void UpgradePoint::OnTriggerExit(Collider* other) {
    if (!IsPlayer(other) || !playerInside_) return;
    playerInside_ = false;
    if (popupOpen_) {
        Close();
    } else if (ChunkManager* level = ChunkManager::Instance) {
        // The popup was closed by its button; the panel's buttons waited for the walk out.
        level->SetGPButton(true);
    }
}

// One close per visit, whether the close button or the walk out comes first.
// The game panel's buttons stay hidden while the player stands in the station.
void UpgradePoint::Close() {
    if (!popupOpen_) return;
    popupOpen_ = false;
    if (UIPopUp) UIPopUp->SetActive(false);
    if (ChunkManager* level = ChunkManager::Instance; level && !playerInside_)
        level->SetGPButton(true);
    if (GameCore* core = GameCore::Instance()) core->ShowInterstitials("upgradeClosed");
}

void UpgradePoint::UpgradeSucker() {
    ChunkManager* level = ChunkManager::Instance;
    if (level && Buyable(level->SuckerLevel, level->MaxSuckerLevel, level->SuckerCost(),
                         level->Cash(), "vacuum"))
        level->UpgradeSucker(false);
}

void UpgradePoint::UpgradeStacker() {
    ChunkManager* level = ChunkManager::Instance;
    if (level && Buyable(level->StackerLevel, level->MaxStackerLevel, level->StackerCost(),
                         level->Cash(), "stack"))
        level->UpgradeStacker(false);
}

void UpgradePoint::UpgradeSpeed() {
    ChunkManager* level = ChunkManager::Instance;
    if (level && Buyable(level->SpeedLevel, level->MaxSpeedLevel, level->SpeedCost(), level->Cash(),
                         "speed"))
        level->UpgradeSpeed(false);
}

void UpgradePoint::UpgradeAd(int value) {
    adUpgrade = value;
    if (GameCore* core = GameCore::Instance())
        core->OnRewardedAdsButtonClicked("playerUpgrade", gameObject());
}

void UpgradePoint::UpgradeAdClear() {
    ChunkManager* level = ChunkManager::Instance;
    if (!level) return;
    level->ADUpgradeUsed -= 1;
    switch (adUpgrade) {
        case 0:
            level->UpgradeSucker(true);
            break;
        case 1:
            level->UpgradeStacker(true);
            break;
        case 2:
            level->UpgradeSpeed(true);
            break;
        default:
            Log::Warn("Video upgrade of row {}: there is no such row; nothing granted", adUpgrade);
            break;
    }
}

}  // namespace siphon
