#include "game/meta/CashTutorial.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "game/core/GameCore.h"
#include "game/core/SetShown.h"
#include "game/levels/ChunkManager.h"
#include "game/meta/Tut.h"

namespace siphon {

void EarnedStations::Reveal(int unlockedLevel) const {
    if (unlockedLevel >= kBlackHolePlanets) {
        SetShown(Marker, false);
        SetShown(BlackHole, true);
    }
    if (unlockedLevel >= kPetPlanets) {
        SetShown(PetHidden, false);
        SetShown(Pet, true);
    }
}

void CashTutorial::ShowLine(bool shown) {
    SetShown(Line, shown);
    SetShown(Hint, shown);
}

void CashTutorial::Start() {
    if (const GameCore* core = GameCore::Instance()) earned.Reveal(core->UnlockedLevel);
    ShowLine(false);
    if (Flag().Get() == 1 || Done()) {
        SetEnabled(false);  // no Update in the frame it still stands
        Destroy(gameObject());
    }
}

void CashTutorial::Update() {
    // The station may be used before the cash ever reached the threshold, or
    // leave the cash under it: either way the guide has done its job.
    if (Done()) {
        Flag().Set(1);
        ShowLine(false);
        gameObject()->SetActive(false);
        return;
    }
    const bool another = std::any_of(otherLines.begin(), otherLines.end(), [](const auto& line) {
        return line && line->activeInHierarchy();
    });
    if (!level || level->Cash() < Threshold() || another) {
        ShowLine(false);
        return;
    }
    ShowLine(true);
    if (lRenderer && player) AimGuideLine(*lRenderer, *player);
}

}  // namespace siphon
