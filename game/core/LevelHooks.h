#pragma once
// What the application core asks of the level scene running now, as one
// small interface. The level state hands itself to the core when it wakes;
// the link reads as empty between levels and in scenes without one.
namespace siphon {

class ILevelHooks {
  public:
    virtual ~ILevelHooks() = default;
    /// The free-coin video was watched: its coins fly in and are paid.
    virtual void GrantFreeCoins() = 0;
    /// No video was ready: the level shows its no-ads notice.
    virtual void ShowNoAdsNotice() = 0;
    /// The museum showcase finished loading over the level; false when the
    /// level has no canvas to show it on.
    virtual bool ShowcaseLoaded() = 0;
};

}  // namespace siphon
