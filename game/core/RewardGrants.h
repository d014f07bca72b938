#pragma once
// The grant operations that the application core calls on a rewarded video's
// target once the video was watched to the end. A component that offers a
// reward implements the interface of its grant; the core looks it up on the
// target's object by location, so a target without it simply gets nothing.
namespace siphon {

/// The rocket pad: side-level offers and revisits of earlier planets.
class IRocketGrants {
  public:
    virtual ~IRocketGrants() = default;
    virtual void LoadLevelCleared() = 0;
    virtual void BonusLevelClear() = 0;
    virtual void Bonus2LevelClear() = 0;
    virtual void DungeonLevelClear() = 0;
};

/// A side-level gate standing inside a planet (the bonus entry).
class IBonusLevelClear {
  public:
    virtual ~IBonusLevelClear() = default;
    virtual void BonusLevelClear() = 0;
};

/// Boost pads: magnet, stack boost, gun boost.
class IPowerUp {
  public:
    virtual ~IPowerUp() = default;
    virtual void ActivateClear() = 0;
};

/// Tool pads: black hole, jetpack, extra dynamite, drone.
class IUseCleared {
  public:
    virtual ~IUseCleared() = default;
    virtual void UseCleared() = 0;
};

/// The upgrade station's video rows.
class IUpgradeAdClear {
  public:
    virtual ~IUpgradeAdClear() = default;
    virtual void UpgradeAdClear() = 0;
};

/// Shop items and the pet controller.
class IAdBuyClear {
  public:
    virtual ~IAdBuyClear() = default;
    virtual void AdBuyClear() = 0;
};

/// The daily quest reset and the cash-bonus button.
class IUseClear {
  public:
    virtual ~IUseClear() = default;
    virtual void UseClear() = 0;
};

/// The level-complete coin panel's multiplier.
class IMultiplyClear {
  public:
    virtual ~IMultiplyClear() = default;
    virtual void MultiplyClear() = 0;
};

}  // namespace siphon
