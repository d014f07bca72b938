#pragma once
// The quest bookkeeping beside the application core, alive for the whole run.
// It holds the two active sets (four daily quests drawn from the pool each
// calendar day, and the lifetime list that stays until claimed), advances
// every active quest of a type when the game reports an event of that type,
// announces a quest once when it reaches its goal and highlights the quest
// button on every further event, and keeps both sets in the quest files.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Color.h"
#include "game/core/IQuestFiles.h"
#include "game/core/IQuestManager.h"
#include "game/meta/Quest.h"
#include "game/ore/StackerQuests.h"

namespace siphon {

class AtomicFileWriter;
class GameCanvas;

/// A quest type's picture: a named canvas icon and its tint.
struct QuestIcon {
    std::string icon = "check";
    Color tint = colors::kWhite;
};

class QuestManager : public Behaviour,
                     public IQuestManager,
                     public IPowerQuests,
                     public IQuestFiles {
  public:
    static constexpr const char* kDailyFile = "DailyQuest.dat";
    static constexpr const char* kLifeTimeFile = "LifeTimeQuest.dat";
    static constexpr int kDailyCount = 4;

    Template QuestCompleteItem;   ///< the completion notice (a QuestCompleteItem at its root)
    std::vector<Quest> LifeTime;  ///< the lifetime list in display order
    std::vector<Quest> Daily;     ///< the daily pool; a re-draw wants eight or more
    std::array<QuestIcon, kQuestTypeCount> QuestIcons;
    /// The running level's canvas; each level scene hands over its own as it is built.
    Ref<GameCanvas> gameCanvas;

    DailyQuest dailyQuest;
    LifeTimeQuest lifeTimeQuest;
    std::vector<QuestTypeList> questTypeLists;

    // Drawing.
    void SetDailyQuests() override;
    void ResetDailyQuests();
    void ResetDailyIndex();
    void SetQuestTypeList() override;

    // Files.
    void LoadLifeTime() override;
    void LoadDaily() override;
    /// Write one file and wait for it.
    void SaveLifeTime();
    void SaveDaily();
    void SaveQuests(bool quiet) override;
    void FlushQuests() override;

    // Events.
    void QuestUpdate(int value) override;
    void MagnetStackerCombo() override;
    void SuckerMagnetCombo() override;
    void StackerSuckerCombo() override;
    void AllPowerCombo() override;
    void SetMagnet(bool value) { MagnetInUse = value; }
    void SetStacker(bool value) { StackerInUse = value; }
    void SetSucker(bool value) { SuckerInUse = value; }
    void SetMagnetInUse(bool inUse) override { SetMagnet(inUse); }
    void SetStackerInUse(bool inUse) override { SetStacker(inUse); }
    void SetSuckerInUse(bool inUse) override { SetSucker(inUse); }

    /// The active list of one set.
    std::vector<Quest>& Active(bool lifeTime) {
        return lifeTime ? lifeTimeQuest.LifeTimeActive : dailyQuest.DailyActive;
    }
    /// The quest at `index` of a set, or nullptr past its end.
    Quest* QuestAt(bool lifeTime, int index);
    /// Marks a reached, active quest claimed, writes its set's file at once
    /// (the coins are stored at once too, so a kill cannot pay twice) and
    /// returns its reward; nothing for any other quest.
    std::optional<int> Claim(bool lifeTime, int index);
    /// Some quest of either set is reached and not yet claimed.
    bool RewardWaits() const;
    const QuestIcon& IconOf(QuestType type) const;

    QuestManager();
    ~QuestManager() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct PendingWrite {
        std::uint64_t ticket = 0;
        const char* line = "";
        bool quiet = false;
    };
    /// Queues a set's file; the writer keeps the order, so a later text always wins.
    void QueueSet(bool lifeTime, bool quiet);
    /// Logs the writes finished since the last look.
    void ReportWrites();
    void UpdateQuest(QuestIndex qi);
    void AdvanceType(QuestType type);
    void ShowComplete(Quest& quest);
    /// Tops a daily set that lost quests to a damaged file up to four from the pool.
    void FillDaily();

    std::unique_ptr<AtomicFileWriter> writer_;
    std::deque<PendingWrite> pending_;

    bool MagnetInUse = false;
    bool StackerInUse = false;
    bool SuckerInUse = false;
};

}  // namespace siphon
