#pragma once
// What the application core and the level state ask of the quest bookkeeping
// that lives beside the core. The quest manager implements it; until one is
// assigned, every call is skipped.
namespace siphon {

class IQuestManager {
  public:
    virtual ~IQuestManager() = default;
    /// Draws a fresh daily set (a new calendar day).
    virtual void SetDailyQuests() = 0;
    /// Loads the stored daily set (the same day).
    virtual void LoadDaily() = 0;
    virtual void LoadLifeTime() = 0;
    /// Rebuilds the per-type lists from both active sets.
    virtual void SetQuestTypeList() = 0;
    /// One event of quest type `value` (a QuestType).
    virtual void QuestUpdate(int value) = 0;
};

}  // namespace siphon
