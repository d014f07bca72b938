/*
 * Sets up one planet's entry on the map from the core's current and unlocked levels. Load gives
 * the entry its number, wires its buttons to the rocket and shows its state; OnEnable then
 * refreshes what can change between openings. Load adds click listeners each time it runs, so it
 * is meant to run once per entry.
 */
#include "game/worlds/PlanetUIElement.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DigitString.h"
#include "game/core/GameCore.h"
#include "game/worlds/Rocket.h"

namespace siphon {
namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

Button* ButtonOf(const Ref<GameObject>& object) {
    return object ? object->GetComponent<Button>() : nullptr;
}

// The stars of a planet, read from a copy: drawing the map never grows the
// core's star text, which only changes when a star is earned.
int StarsOf(const GameCore& core, int planet) {
    std::string digits = core.Stars;
    return GetDigit(digits, planet, "Stars");
}

}  // namespace

void PlanetUIElement::ShowStars(int n) {
    // Clamped so that a digit larger than the row of stars cannot index past it. Stars are only
    // switched on here, never off.
    n = std::clamp(n, 0, static_cast<int>(Stars.size()));
    for (int k = 0; k < n; ++k) SetShown(Stars[static_cast<size_t>(k)], true);
}

void PlanetUIElement::ShowUnlocked() {
    SetShown(Unlocked, true);
    if (Image* image = GetComponent<Image>()) image->color = Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void PlanetUIElement::Load(Rocket& rocket) {
    // The planet's number is its place among its siblings, counted from 1, so reordering the
    // entries renumbers the planets.
    Index = transform().GetSiblingIndex() + 1;
    if (Level) Level->text = std::to_string(Index);
    GameCore* core = GameCore::Instance();
    if (!core) return;

    // The listeners hold this reference and check it at the click, in case the rocket is gone by
    // then.
    Ref<Rocket> target(&rocket);
    if (core->UnlockedLevel >= Index) {
        ShowUnlocked();
        ShowStars(StarsOf(*core, Index));
        SetShown(RevisitButton, true);
        if (Button* revisit = ButtonOf(RevisitButton)) {
            const int planet = Index;
            revisit->onClick.AddListener([target, planet] {
                if (target) target->LoadLevel(planet);
            });
        }
    }
    // Undoes the revisit button shown above: the planet the player is on cannot be revisited. With
    // CurLevel 3, entry 3 stops here and only entry 4 goes on to the play button.
    if (Index == core->CurLevel) {
        SetShown(RevisitButton, false);
        SetShown(YAH, true);
        return;
    }
    if (Index != core->CurLevel + 1) return;

    Button* play = ButtonOf(PlayButton);
    // Wired even while the planet is still locked, so OnEnable only has to show the button and
    // make it interactable later.
    if (play) {
        play->onClick.AddListener([target] {
            if (target) target->TryNext();
        });
        rocket.NextButton = play;
    }
    if (core->UnlockedLevel >= Index) {
        SetShown(PlayButton, true);
        if (play) play->interactable = true;
    }
}

void PlanetUIElement::OnEnable() {
    GameCore* core = GameCore::Instance();
    if (RevisitButton && RevisitButton->activeSelf() && core)
        core->RewardButtonShown("previousLevel");
    // An Index of 0 means Load has not numbered this entry yet, so there is no planet to compare.
    if (!core || Index == 0) return;
    if (Index == core->CurLevel) ShowStars(StarsOf(*core, Index));
    if (Index == core->CurLevel + 1 && core->UnlockedLevel >= Index) {
        // The first star was earned during this visit.
        ShowUnlocked();
        ShowStars(StarsOf(*core, Index));
        SetShown(PlayButton, true);
        if (Button* play = ButtonOf(PlayButton)) play->interactable = true;
    }
}

}  // namespace siphon
