#pragma once
// The player's stack and its level, each as the small interface of the calls
// the other makes. The level needs the stack's capacity and counter; the
// stack needs the stack formula and the vacuum's power for its powers to
// return to, the vacuum's power to change, the vibration setting, and the
// black hole that swallowed pieces pay. The scene builder links both ways.
#include "game/core/Link.h"
#include "game/core/Payees.h"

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

/// The level the stack is carried in.
class IStackLevel {
  public:
    virtual ~IStackLevel() = default;
    /// The stack formula at the player's stack level: the capacity without a boost.
    virtual int StackCapacity() const = 0;
    /// The vacuum formula at the player's vacuum level: its power without a boost.
    virtual float VacuumFormulaPower() const = 0;
    /// What the vacuum digs with from now on.
    virtual void SetDigPower(float power) = 0;
    /// The player switched vibration on.
    virtual bool HapticsOn() const = 0;
    /// The black hole that swallowed pieces pay, while the level has one.
    virtual Link<IBlackHoleManager> BlackHoleLink() const = 0;
};

}  // namespace siphon
