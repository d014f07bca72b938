#pragma once
// A tutorial that waits for the player to have enough cash and then runs a
// guide line on the ground from a station to the player, until the player has
// used that station; it then finishes for good under its own flag. Tut2 leads
// to the worker station, Tut3 to the auto-miner's pad. On its first frame it
// also brings out what opening planets earns: the black-hole pad once four
// planets are open, the pet station once five are. One line at a time: it
// waits while another guide's line shows.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/PrefKeys.h"

namespace siphon {

class ChunkManager;
class GameObject;
class LineRenderer;

/// Open planets that bring out the black-hole pad and the pet station.
inline constexpr int kBlackHolePlanets = 4;
inline constexpr int kPetPlanets = 5;

struct EarnedStations {
    Ref<GameObject> BlackHole, Marker;  ///< the black-hole pad and what stands in its place
    Ref<GameObject> Pet, PetHidden;     ///< the pet station and what stands in its place

    /// Shows each one the open planets have earned, hiding its stand-in.
    void Reveal(int unlockedLevel) const;
};

class CashTutorial : public Behaviour {
  public:
    Ref<ChunkManager> level;  ///< the cash it waits for
    Ref<GameObject> Line;
    Ref<LineRenderer> lRenderer;
    Ref<GameObject> Hint;  ///< what the line is for, shown with it
    Ref<GameObject> player;
    EarnedStations earned;
    std::vector<Ref<GameObject>> otherLines;  ///< guide lines that go first while they show

    void Start() override;
    void Update() override;

  protected:
    virtual int Threshold() const = 0;
    /// The player has used the station the line leads to.
    virtual bool Done() const = 0;
    virtual const prefs::IntKey& Flag() const = 0;

  private:
    void ShowLine(bool shown);
};

}  // namespace siphon
