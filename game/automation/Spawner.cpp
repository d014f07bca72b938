/*
 * Sells an unlock bit by bit: while the player stands in the trigger, each stay call moves one
 * unit of cash into the remaining Cost. When Cost reaches zero, the quest and the saved flag are
 * updated and Spawn swaps this object for the unlocked one.
 */
#include "game/automation/Spawner.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/core/PrefKeys.h"
#include "game/core/QuestType.h"
#include "game/levels/ChunkManager.h"
#include "game/player/ToTarget.h"

namespace siphon {

void Spawner::Start() {
    if (EText) EText->text = std::to_string(Cost);
}

void Spawner::Paint(Color color) {
    if (square) square->color = color;
}

void Spawner::OnTriggerEnter(Collider* other) {
    if (other->gameObject()->CompareTag("Player") && Panel) Panel->SetActive(true);
}

void Spawner::OnTriggerStay(Collider* other) {
    // A Cost already at zero stops here, so the unlock cannot run twice.
    if (Cost < 1 || !other->gameObject()->CompareTag("Player")) return;
    ChunkManager* level = ChunkManager::Instance();
    if (!level || level->Cash() <= 0) {
        Paint(kIdle);
        return;
    }
    Paint(kPaying);
    // Each spark starts at a random point within one unit of the player, so they do not all fly
    // along one line.
    const Vec3 from = other->transform().position() + Random::insideUnitSphere();
    if (GameObject* spark = EnergyRocket.Instantiate(nullptr, from, Identity()))
        if (auto* fly = spark->GetComponent<ToTarget>()) fly->SetTarget(DropPoint.Get());
    level->UpdateCash(-1);
    Cost -= 1;
    if (EText) EText->text = std::to_string(Cost);
    // Starting from a Cost of 3, the third paid call gets past this line.
    if (Cost != 0) return;
    if (GameCore* core = GameCore::Instance())
        if (IQuestManager* quests = core->questManager.Get())
            quests->QuestUpdate(static_cast<int>(QuestType::AutoMinerUnlocked));
    prefs::kMinerUnlocked.Set(1);
    Spawn();
}

void Spawner::OnTriggerExit(Collider* other) {
    Paint(kIdle);
    if (other->gameObject()->CompareTag("Player") && Panel) Panel->SetActive(false);
}

void Spawner::Spawn() {
    if (UnlockObj) UnlockObj->SetActive(true);
    if (Panel) Panel->SetActive(false);
    // Switched off last, once the unlocked object is showing and the panel is hidden.
    gameObject()->SetActive(false);
}

}  // namespace siphon
