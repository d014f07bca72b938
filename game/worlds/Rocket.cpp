/*
 * Turns pad triggers, map buttons and video grants into a single departure. The next-planet,
 * side-level and revisit paths all meet in Launch, where launched_ lets one departure through.
 * Paths that need a video run in two halves: a button method sends the request to GameCore, and
 * the matching Clear method launches once the grant arrives. Between the halves of a revisit,
 * toLoad holds the chosen planet.
 */
#include "game/worlds/Rocket.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/GameCore.h"
#include "game/core/PrefKeys.h"
#include "game/levels/ChunkManager.h"
#include "game/player/PlayerCtrl.h"
#include "game/ui/AudioManager.h"
#include "game/worlds/PlanetUIElement.h"
#include "game/worlds/RocketLaunch.h"
#include "game/worlds/SideLevelOffer.h"

namespace siphon {
namespace {

bool IsPlayer(Collider* other) {
    return other && other->CompareTag("Player");
}

// An empty reference is skipped, so optional scene parts need no check at the call.
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void Rocket::LoadPanets() {
    if (!PlanetSet) {
        Log::Warn("The rocket has no planet list; the map shows no planets");
        return;
    }
    // Children without a PlanetUIElement are passed over, so the list may also hold decoration.
    for (Transform* child : PlanetSet->transform().children())
        if (auto* entry = child->gameObject()->GetComponent<PlanetUIElement>()) entry->Load(*this);
}

void Rocket::SetNextButtonUsable() {
    if (NextButton) NextButton->interactable = true;
}

// Once launched_ is set, a late contact cannot reopen the map over the lift-off.
void Rocket::OnTriggerEnter(Collider* other) {
    if (!IsPlayer(other) || launched_) return;
    SetShown(MapUI, true);
    if (level) level->SetGPButton(false);
    // Planet 1 of 10 scrolls to 0 and planet 4 to 0.3. The MaxLevel test keeps the division away
    // from zero.
    if (GameCore* core = GameCore::Instance(); core && slider && core->MaxLevel > 0)
        slider->SetVerticalNormalizedPosition(static_cast<float>(core->CurLevel - 1) /
                                              static_cast<float>(core->MaxLevel));
}

void Rocket::OnTriggerExit(Collider* other) {
    if (!IsPlayer(other)) return;
    SetShown(MapUI, false);
    // The player leaves the pad by rocket too: then the game panel stays away
    // and no advertisement interrupts the lift-off.
    if (launched_) return;
    if (level) level->SetGPButton(true);
    if (GameCore* core = GameCore::Instance()) core->ShowInterstitials("mapClosed");
}

void Rocket::PlayClick() {
    if (level && level->audioManager) level->audioManager->ButtonClickSound();
}

// After a side level has been visited, this launches directly. Otherwise it swaps the list for an
// offer, and the launch waits for a later button or grant.
void Rocket::TryNext() {
    if (level && level->bonusVisited) {
        Next();
        return;
    }
    // The counter moves on when the offer is shown, whether or not it is accepted: a stored 1
    // shows Bonus2 and stores 2, so the next offer is the dungeon.
    const int a = prefs::kBonusCounter.Get();
    prefs::kBonusCounter.Set(a + 1);
    PlayClick();
    SetShown(Map, false);
    const SideLevelOffer offer = OfferFor(a);
    // The names cross here: SideLevel::Drop uses the Bonus panel, SideLevel::Bonus the Bonus2
    // panel.
    switch (offer.level) {
        case SideLevel::Dungeon:
            Offer("playDungeonLevel");
            SetShown(Dungeon, true);
            break;
        case SideLevel::Drop:
            Offer("playBonusLevel");
            SetShown(Bonus, true);
            break;
        case SideLevel::Bonus:
            Offer("playBonus2Level");
            SetShown(Bonus2, true);
            break;
    }
}

void Rocket::Offer(const char* location) {
    if (GameCore* core = GameCore::Instance()) core->RewardButtonShown(location);
}

void Rocket::Next() {
    Launch(Leave::Next, "Next");
}

void Rocket::BonusLevel() {
    if (GameCore* core = GameCore::Instance())
        core->OnRewardedAdsButtonClicked("playBonusLevel", gameObject());
}

void Rocket::Bonus2Level() {
    if (GameCore* core = GameCore::Instance())
        core->OnRewardedAdsButtonClicked("playBonus2Level", gameObject());
}

void Rocket::DungeonLevel() {
    if (GameCore* core = GameCore::Instance())
        core->OnRewardedAdsButtonClicked("playDungeonLevel", gameObject());
}

// The planet is stored before the request because LoadLevelCleared takes no argument; Launch
// checks its range when the grant comes.
void Rocket::LoadLevel(int i) {
    toLoad = i;
    if (GameCore* core = GameCore::Instance())
        core->OnRewardedAdsButtonClicked("previousLevel", gameObject());
}

void Rocket::BonusLevelClear() {
    Launch(Leave::SideLevel, "BonusLevel");
}

void Rocket::Bonus2LevelClear() {
    Launch(Leave::SideLevel, "Bonus2Level");
}

void Rocket::DungeonLevelClear() {
    Launch(Leave::SideLevel, "DungeonLevel");
}

// The target is "Next" here too; the SetCur call in Launch is what selects the earlier planet.
void Rocket::LoadLevelCleared() {
    Launch(Leave::Revisit, "Next");
}

// With CurLevel 3 the road is closed at UnlockedLevel 3 and open at 4. Without a GameCore, the
// level's first star decides.
bool Rocket::RoadOpen() const {
    const GameCore* core = GameCore::Instance();
    return core ? core->UnlockedLevel > core->CurLevel : (level && level->StarShown(0));
}

void Rocket::Launch(Leave how, const std::string& target) {
    if (launched_) {
        // A second tap or a late video result: the rocket is already on its way.
        Log::Warn("The rocket has left already; launch to \"{}\" ignored", target);
        return;
    }
    GameCore* core = GameCore::Instance();
    if (how != Leave::Revisit) {
        // The road opens at the first star; a press that arrives before it (a
        // stale tap, a script) would skip the planet and bump the progression.
        if (!RoadOpen()) {
            Log::Warn("Launch to \"{}\" refused: the next planet opens at the first star", target);
            return;
        }
    }
    if (how == Leave::Revisit && core &&
        (toLoad < 1 || toLoad > core->UnlockedLevel || toLoad > core->MaxLevel)) {
        Log::Warn("Revisit of planet {} refused: it is not an unlocked planet", toLoad);
        return;
    }
    // Set after the checks, so a refused launch can be tried again, and before the player is
    // hidden, so OnTriggerExit already sees the departure.
    launched_ = true;

    if (how == Leave::Next) PlayClick();
    SetShown(MapUI, false);
    if (level && level->player) level->player->gameObject()->SetActive(false);
    SetShown(JetPack, false);
    SetShown(Bomb, false);
    if (Director) Director->Play();
    if (!level) {
        Log::Error("The rocket has no level to leave; it lifts off and nothing loads");
    } else {
        // The flag is set first so that it is in place when Cleared runs.
        if (how == Leave::SideLevel) level->SetBonusVisited(true);
        level->Cleared(target);
    }
    // The current planet changes after Cleared, which therefore still runs with the planet being
    // left as the current one.
    if (core) {
        if (how == Leave::Revisit)
            core->SetCur(toLoad);
        else
            core->UpdateLevel(1);
    }
    gameObject()->SetActive(false);
}

}  // namespace siphon
