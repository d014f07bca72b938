#pragma once
// What the player's stack needs of the level it is carried in, as one small
// interface: the stack formula and the vacuum's power for the powers to
// return to, the vacuum's power to change, the vibration setting, and the
// black hole that swallowed pieces pay. The level state implements it; the
// scene builder links the stack to it.
#include "game/core/Link.h"
#include "game/core/Payees.h"

namespace siphon {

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
