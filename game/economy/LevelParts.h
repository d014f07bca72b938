#pragma once
// What the level state needs from the level's other parts, each as the small
// interface of the calls it makes. The parts implement these; until a level
// has one, its link stays empty and the level state skips the call.
#include <optional>

namespace siphon {

/// The player's stack on the character's back.
class IPlayerStack {
  public:
    virtual ~IPlayerStack() = default;
    /// Sets the capacity (the stack formula's value).
    virtual void SetMaxCount(int maxCount) = 0;
    /// Refreshes the stack counter.
    virtual void UpdateUI() = 0;
};

/// The cash conveyor beside the selling station.
class ICashConveyor {
  public:
    virtual ~ICashConveyor() = default;
    /// Queues sold units, to be turned into cash bills.
    virtual void Spawn(int units) = 0;
};

/// The black-hole tool while it swallows pieces.
class IBlackHoleManager {
  public:
    virtual ~IBlackHoleManager() = default;
    /// A piece of this cost was swallowed: it pays its value at once.
    virtual void Pulled(int cost) = 0;
};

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

/// The coin fly effect of the level's canvas.
class ICoinBurst {
  public:
    virtual ~ICoinBurst() = default;
    virtual void Play() = 0;
};

}  // namespace siphon
