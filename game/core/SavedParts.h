#pragma once
// What the save managers need from the saved objects of other parts, each as
// the small interface of the calls they make. A part implements the interface
// beside its own; a manager whose link is empty saves that part's defaults and
// skips its restore.
#include <vector>

#include "game/core/SaveData.h"

namespace siphon {

/// A stack that a save keeps as the costs of its pieces: the player's, a
/// worker's, the auto-miner's pile.
class ISavedStack {
  public:
    virtual ~ISavedStack() = default;
    /// Costs of the pieces it holds, flying-in ones included, in child order.
    virtual std::vector<int> Save() = 0;
    /// A saved piece of value `cost`, put into the next slot at once.
    virtual void SpawnInStack(int cost) = 0;
    /// How many pieces it holds at most right now; a restore fills no more.
    virtual int StackCapacity() = 0;
};

/// The conveyor's pile of unsold bills.
class ISavedCash {
  public:
    virtual ~ISavedCash() = default;
    virtual CashData GetCashData() = 0;
    virtual void LoadCashData(int objects, int lastCost) = 0;
};

/// A buried dig object that breaks in parts.
class ISavedDigObject {
  public:
    virtual ~ISavedDigObject() = default;
    virtual DigObjData GetState() = 0;
    virtual void SetState(DigObjData dod) = 0;
};

/// A buried cash object: its state is the number of broken parts.
class ISavedCashObject {
  public:
    virtual ~ISavedCashObject() = default;
    virtual int GetState() = 0;
    virtual void SetState(int value) = 0;
};

/// A tool whose pad counts down before it can be used again.
class ISavedCoolDown {
  public:
    virtual ~ISavedCoolDown() = default;
    /// Seconds left.
    virtual float CoolDown() = 0;
    virtual void SetCoolDown(float cd) = 0;
};

}  // namespace siphon
