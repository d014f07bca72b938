/*
 * Trigger callbacks gather what touches the fossil, and LateUpdate judges the gathered state once
 * per frame, then clears it for the next. A find is written to the saved text, which Start reads
 * on a later visit to remove the object.
 */
#include "game/terrain/Fossil.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/core/GameCore.h"
#include "game/core/PrefKeys.h"
#include "game/core/QuestType.h"
#include "game/core/Tags.h"

namespace siphon {
namespace {

constexpr int kParts = 3;  // characters 0..2 of the fossil's text; 3 is the museum's

bool ValidPart(int part) {
    return part >= 0 && part < kParts;
}

}  // namespace

void Fossil::Start() {
    if (!ValidPart(fossilPart) || fossilIndex < 0) {
        Log::Warn("Fossil {}: part {} of fossil {} does not exist; it stays buried for good",
                  name(), fossilPart, fossilIndex);
        SetEnabled(false);
        return;
    }
    // A text too short to hold this part counts as not found: part 2 with "01" stays buried, with
    // "001" it is removed.
    const std::string found = prefs::FossilKey(fossilIndex).Get();
    if (static_cast<int>(found.size()) > fossilPart &&
        found[static_cast<size_t>(fossilPart)] == '1')
        Destroy(gameObject());
}

void Fossil::OnTriggerStay(Collider* other) {
    GameObject* go = other->gameObject();
    if (go->CompareTag(Tags::kVerCol))
        ++points;
    else if (IsPlayer(go))
        hasPlayer = true;
}

void Fossil::LateUpdate() {
    // A frame without trigger callbacks leaves hasPlayer false, so zero points alone is no find.
    if (points == 0 && hasPlayer && !gameObject()->destroyed()) Found();
    hasPlayer = false;
    points = 0;
}

void Fossil::Found() {
    auto key = prefs::FossilKey(fossilIndex);
    std::string found = key.Get();
    // A short or damaged text is padded, so the part's character always exists.
    if (static_cast<int>(found.size()) <= kParts) found.resize(kParts + 1, '0');
    // For part 2, a saved "1" was padded to "1000" and now becomes "1010", so part 0 stays found.
    found[static_cast<size_t>(fossilPart)] = '1';
    key.Set(found);
    // Stored one higher than the index: fossil 0 is saved as 1.
    prefs::kLastFossil.Set(fossilIndex + 1);

    if (ITerrainLevel* owner = level.Get()) owner->FossilFound(Object.Get());
    if (GameCore* core = GameCore::Instance())
        if (IQuestManager* quests = core->questManager.Get())
            quests->QuestUpdate(static_cast<int>(QuestType::CollectFossil));
    Log::Info("Fossil {} part {} found", fossilIndex, fossilPart);
    Destroy(gameObject());
}

}  // namespace siphon
