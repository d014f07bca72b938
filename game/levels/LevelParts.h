#pragma once
// What the level state needs from the level's other parts, each as the small
// interface of the calls it makes. The parts implement these; until a level
// has one, its link stays empty and the level state skips the call.
#include <optional>

#include "game/core/Payees.h"
#include "game/ore/StackLevel.h"
#include "game/ui/CanvasParts.h"

namespace siphon {

/// The rocket pad and its planet list.
class IRocketPad {
  public:
    virtual ~IRocketPad() = default;
    /// Builds the planet list (once, on the level's first frame).
    virtual void LoadPanets() = 0;
    /// Makes the next planet's play button usable (the first star).
    virtual void SetNextButtonUsable() = 0;
};

/// The planet's save file.
class ISaveDataManager {
  public:
    virtual ~ISaveDataManager() = default;
    virtual void LoadJsonData() = 0;
    virtual void SaveJsonData() = 0;
    /// The same save without a word at info level (periodic and after purchases).
    virtual void SaveQuietly() = 0;
    /// At the level's start: restores the file shortly after (or starts the
    /// planet fresh) as the planet's stored load flag says, and lifts the
    /// loading cover either way. No flag at all leaves it to the file.
    virtual void ScheduleRestore(std::optional<bool> loadFlag) = 0;
};

/// The worker station.
class IWorkerStation {
  public:
    virtual ~IWorkerStation() = default;
    /// Copies the worker levels and applies their formulas.
    virtual void CheckValue() = 0;
    /// Hides both workers (the level is left).
    virtual void LevelEnd() = 0;
};

/// The auto-miner's upgrade station.
class IAutoMinerStation {
  public:
    virtual ~IAutoMinerStation() = default;
    virtual void CheckValue() = 0;
};

/// The auto-miner's unlock pad.
class IAutoMinerPad {
  public:
    virtual ~IAutoMinerPad() = default;
    /// Shows the machine and hides the pad.
    virtual void Spawn() = 0;
};

}  // namespace siphon
