// The level state's side of the player upgrades: the station's three rows and
// the upgrades themselves.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/economy/ChunkManager.h"
#include "game/economy/UpgradePoint.h"
#include "game/player/PlayerCtrl.h"
#include "game/ui/AudioManager.h"

namespace siphon {
namespace {

// Bundles one popup row so that CheckCosts can run the same rules over all three. The level, cap
// and price are copies taken when the table is built, while the rest are references into the
// station and levelLimits. A Row must therefore not outlive the CheckCosts call that builds it.
struct Row {
    int level;
    int maxLevel;
    int price;
    const std::vector<int>& limits;
    Ref<Button>& buy;
    Ref<GameObject>& ad;
    Ref<Text>& cost;
    Ref<Text>& next;
    Ref<Text>& level1;
    Ref<Text>& level2;
};

void SetText(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// The first later planet whose cap lets the row go on.
std::string NextPlanetNotice(const std::vector<int>& limits, int curLevel, int level) {
    // The clamp to 0 comes before the cast, since a negative number would turn into a huge index.
    // A cap equal to the level is good enough, because a row is closed only above its cap. With
    // caps {0, 3, 5, 8} on planet 1 at level 4, the search starts at 2, finds 5 and answers
    // "Upgrade in Planet 2".
    std::size_t j = static_cast<std::size_t>(std::max(curLevel + 1, 0));
    while (j < limits.size() && limits[j] < level) ++j;
    if (j >= limits.size()) return "No More Upgrades";
    std::string notice = "Upgrade in Planet ";
    notice += std::to_string(j);
    return notice;
}

}  // namespace

void ChunkManager::CheckCosts() {
    UpgradePoint* station = upgradePoint.Get();
    if (!station) return;
    GameCore* core = GameCore::Instance();
    Row rows[3] = {
        {SuckerLevel, MaxSuckerLevel, SuckerCost(), levelLimits.pVaccumLimits, station->SuckerUp,
         station->SuckerAd, station->SuckerCost, station->SuckerNext, station->SuckerLevel1,
         station->SuckerLevel2},
        {StackerLevel, MaxStackerLevel, StackerCost(), levelLimits.pStackLimits, station->StackUp,
         station->StackAd, station->StackerCost, station->StackerNext, station->StackerLevel1,
         station->StackerLevel2},
        {SpeedLevel, MaxSpeedLevel, SpeedCost(), levelLimits.pSpeedLimits, station->SpeedUp,
         station->SpeedAd, station->SpeedCost, station->SpeedNext, station->SpeedLevel1,
         station->SpeedLevel2},
    };
    for (Row& row : rows) {
        std::string levelText = "Level ";
        levelText += std::to_string(row.level);
        SetText(row.level1, levelText);
        SetText(row.level2, levelText);
    }
    for (Row& row : rows) {
        GameObject* costLabel = row.cost ? row.cost->gameObject() : nullptr;
        GameObject* nextLabel = row.next ? row.next->gameObject() : nullptr;
        // The test is strict, so a row at its cap still sells one more level. With a cap of 5 the
        // last purchase happens at level 5 and leaves the row at 6, which is the first level that
        // closes it.
        if (row.level > row.maxLevel) {
            if (row.buy) row.buy->interactable = false;
            Show(row.ad.Get(), false);
            Show(costLabel, false);
            // The notice depends on the current planet, so without a core the label is shown with
            // the text it already has.
            if (core) SetText(row.next, NextPlanetNotice(row.limits, core->CurLevel, row.level));
            Show(nextLabel, true);
            continue;
        }
        Show(nextLabel, false);
        Show(costLabel, true);
        SetText(row.cost, numFormator(row.price));
        // A price equal to the cash counts as affordable. The video offer is hidden then, so a row
        // never shows a usable buy button and a video button together.
        if (row.price <= Cash()) {
            if (row.buy) row.buy->interactable = true;
            Show(row.ad.Get(), false);
            continue;
        }
        if (row.buy) row.buy->interactable = false;
        // ADUpgradeUsed counts down despite its name: it holds the video upgrades still left on
        // this visit, and at 0 the offer disappears from all rows.
        const bool offer = ADUpgradeUsed >= 1;
        Show(row.ad.Get(), offer);
        // Reported on each pass that leaves the offer visible, not just when it first appears.
        if (offer && core) core->RewardButtonShown("playerUpgrade");
    }
}

// Every upgrade ends the same way: its sounds, the burst on the player, the
// popup's rows priced again and the marker judged again (a video upgrade
// spends no cash, yet the next level may cost more than the player has).
static void CelebrateUpgrade(ChunkManager& level) {
    if (level.audioManager) {
        level.audioManager->ButtonClickSound();
        level.audioManager->PlayUpgrade();
    }
    if (level.PlayerUpgardeEffect) level.PlayerUpgardeEffect->Play();
    // Runs after the caller has raised the level and charged the cash, because the rows and the
    // marker are judged from both.
    level.CheckCosts();
    level.CheckUpgradeMarker();
    // A purchase is saved at once: a kill must not take it back.
    if (ISaveDataManager* saver = level.saveDataManager.Get()) saver->SaveQuietly();
}

void ChunkManager::UpgradeSucker(bool isAd) {
    // The price is read before SuckerLevel rises, so the purchase report and the charge below use
    // the same amount. Read afterwards, it would belong to the following level.
    const int price = SuckerCost();
    if (GameCore* core = GameCore::Instance())
        core->UpgradePurchased("Player", "VacuumPower", price, isAd);
    SuckerLevel += 1;
    DiggerPower =
        static_cast<float>(CoefData.P_VaccumPowerCoef.GetGeneratedValue(SuckerLevel, 1, 0));
    // A video upgrade still reports its price above but takes no cash.
    if (!isAd) UpdateCash(-price);
    CelebrateUpgrade(*this);
}

void ChunkManager::UpgradeStacker(bool isAd) {
    const int price = StackerCost();
    if (GameCore* core = GameCore::Instance())
        core->UpgradePurchased("Player", "Stacker", price, isAd);
    StackerLevel += 1;
    // Round 10 makes the capacity a multiple of ten: a formula result of 34 becomes 3.4, then 3,
    // then 30.
    if (IPlayerStack* stack = stacker.Get())
        stack->SetMaxCount(CoefData.P_StackerCountCoef.GetGeneratedValue(StackerLevel, 10, 0));
    if (!isAd) UpdateCash(-price);
    // The counter is refreshed after SetMaxCount so that it can show the new capacity.
    if (IPlayerStack* stack = stacker.Get()) stack->UpdateUI();
    CelebrateUpgrade(*this);
}

void ChunkManager::UpgradeSpeed(bool isAd) {
    const int price = SpeedCost();
    if (GameCore* core = GameCore::Instance())
        core->UpgradePurchased("Player", "Speed", price, isAd);
    SpeedLevel += 1;
    // Without a player the level still rises and is charged; RefreshCoefValue derives MoveSpeed
    // from SpeedLevel when it next runs.
    if (player)
        player->MoveSpeed =
            static_cast<float>(CoefData.P_SpeedValueCoef.GetGeneratedValue(SpeedLevel, 10, 0));
    if (!isAd) UpdateCash(-price);
    CelebrateUpgrade(*this);
}

}  // namespace siphon
