#pragma once
// The quest files, which the level save rewrites at its end so quest progress
// is stored whenever the planet is. The quest manager implements it beside
// IQuestManager; without one, the save skips it.
namespace siphon {

class IQuestFiles {
  public:
    virtual ~IQuestFiles() = default;
    /// Queues both quest files for writing off the main thread; a quiet save
    /// (the periodic one) logs below info.
    virtual void SaveQuests(bool quiet) = 0;
    /// Waits until every queued quest file is on disk.
    virtual void FlushQuests() = 0;
};

}  // namespace siphon
