#pragma once
// The quest files, which the level save rewrites at its end so quest progress
// is stored whenever the planet is. The quest manager implements it beside
// IQuestManager; without one, the save skips it.
namespace siphon {

class IQuestFiles {
  public:
    virtual ~IQuestFiles() = default;
    virtual void SaveLifeTime() = 0;
    virtual void SaveDaily() = 0;
};

}  // namespace siphon
