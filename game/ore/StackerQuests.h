#pragma once
// What the stack's timed powers tell the quest bookkeeping beyond plain quest
// events: which boosts run right now, and the moments two or all three of
// them overlap. The quest manager implements it beside IQuestManager; when it
// does not, the stack skips these calls.
namespace siphon {

class IPowerQuests {
  public:
    virtual ~IPowerQuests() = default;
    virtual void SetMagnetInUse(bool inUse) = 0;
    virtual void SetStackerInUse(bool inUse) = 0;
    virtual void SetSuckerInUse(bool inUse) = 0;
    virtual void MagnetStackerCombo() = 0;
    virtual void SuckerMagnetCombo() = 0;
    virtual void StackerSuckerCombo() = 0;
    virtual void AllPowerCombo() = 0;
};

}  // namespace siphon
