#pragma once
// Where a sale's value goes, as the small interfaces the paying pieces hold
// links to: an ore piece pays the conveyor it was sold at (or the black hole
// that swallowed it), a cash bill pays the level's wallet, and a reward pays
// its coins. The scene builder sets each link; a piece whose link is empty
// pays nobody.
namespace siphon {

/// The level's cash, as bills and buried cash objects pay into it.
class ICashPayee {
  public:
    virtual ~ICashPayee() = default;
    /// Adds `i` cash (negative spends) and refreshes the counter.
    virtual void UpdateCash(int i) = 0;
};

/// The level's coins, as rewards pay into them.
class ICoinPayee {
  public:
    virtual ~ICoinPayee() = default;
    /// Adds `i` coins (negative spends), stores them and refreshes the counter.
    virtual void UpdateCoins(int i) = 0;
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

}  // namespace siphon
