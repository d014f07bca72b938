// The level state's side of the player upgrades: each ability's level, cap
// and price from the ability table, the station's rows, and the upgrade
// itself.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameCore.h"
#include "game/economy/UpgradePoint.h"
#include "game/levels/ChunkManager.h"
#include "game/player/PlayerCtrl.h"
#include "game/ui/AudioManager.h"

namespace siphon {
namespace {

// Where each ability's level and this planet's cap live, in Ability order.
constexpr int ChunkManager::*kLevels[kAbilityCount] = {
    &ChunkManager::SuckerLevel, &ChunkManager::StackerLevel, &ChunkManager::SpeedLevel};
constexpr int ChunkManager::*kCaps[kAbilityCount] = {
    &ChunkManager::MaxSuckerLevel, &ChunkManager::MaxStackerLevel, &ChunkManager::MaxSpeedLevel};

std::size_t Index(Ability ability) {
    return static_cast<std::size_t>(ability);
}

}  // namespace

int& ChunkManager::LevelRef(Ability ability) {
    return this->*kLevels[Index(ability)];
}

int ChunkManager::LevelOf(Ability ability) const {
    return this->*kLevels[Index(ability)];
}

int ChunkManager::CapOf(Ability ability) const {
    return this->*kCaps[Index(ability)];
}

const std::vector<int>& ChunkManager::CapsOf(Ability ability) const {
    return levelLimits.*AbilityOf(ability).caps;
}

int ChunkManager::PriceOf(Ability ability) const {
    return AbilityPrice(AbilityOf(ability), CoefData, tuning, LevelOf(ability));
}

void ChunkManager::ReadCaps(int planet) {
    for (const AbilityRow& row : PlayerAbilities())
        this->*kCaps[Index(row.ability)] =
            LevelLimits::At(levelLimits.*row.caps, planet, std::string(row.capsName).c_str());
}

bool ChunkManager::AnyUpgradeAffordable() const {
    for (const AbilityRow& row : PlayerAbilities())
        if (LevelOf(row.ability) <= CapOf(row.ability) && PriceOf(row.ability) <= Cash())
            return true;
    return false;
}

void ChunkManager::CheckCosts() {
    if (UpgradePoint* station = upgradePoint.Get()) station->ShowRows(*this);
}

void ChunkManager::ApplyAbility(Ability ability) {
    switch (ability) {
        case Ability::Vacuum:
            DiggerPower = VacuumFormulaPower();
            break;
        case Ability::Stack:
            if (IPlayerStack* stack = stacker.Get()) {
                stack->SetMaxCount(StackCapacity());
                stack->UpdateUI();
            }
            break;
        case Ability::Speed:
            if (player) player->MoveSpeed = WalkPush();
            break;
        case Ability::Worker1:
        case Ability::Worker2:
        case Ability::MinerStorage:
        case Ability::MinerSpeed:
            break;  // the worker and auto-miner stations apply their own rows
    }
}

// Every upgrade ends the same way: its sounds, the burst on the player, the
// popup's rows priced again and the marker judged again (a video upgrade
// spends no cash, yet the next level may cost more than the player has).
void ChunkManager::Upgrade(Ability ability, bool isAd) {
    const int price = PriceOf(ability);
    if (GameCore* core = GameCore::Instance())
        core->UpgradePurchased("Player", std::string(AbilityOf(ability).analyticsName), price,
                               isAd);
    LevelRef(ability) += 1;
    ApplyAbility(ability);
    if (!isAd) UpdateCash(-price);
    if (audioManager) {
        audioManager->ButtonClickSound();
        audioManager->PlayUpgrade();
    }
    if (PlayerUpgardeEffect) PlayerUpgardeEffect->Play();
    CheckCosts();
    CheckUpgradeMarker();
    // A purchase is saved at once: a kill must not take it back.
    if (ISaveDataManager* saver = saveDataManager.Get()) saver->SaveQuietly();
}

}  // namespace siphon
