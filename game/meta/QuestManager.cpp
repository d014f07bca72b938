/*
 * Loads, draws, advances and saves the two quest sets. An event arrives as a type number,
 * questTypeLists gives the positions of the quests that were active when it was built, and
 * UpdateQuest advances those still active. Because the index holds positions, it must be rebuilt
 * after a set is loaded, drawn or reordered, and before further events. Saves turn a set into text
 * at once, hand it to the writer and note it in pending_, and ReportWrites later matches the
 * finished writes to those notes.
 */
#include "game/meta/QuestManager.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/AtomicFileWriter.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileManager.h"
#include "game/meta/QuestCompleteItem.h"
#include "game/meta/QuestJson.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

// The title is a quest's identity throughout this code: loading, topping up and re-drawing all
// match by it, so a renamed quest counts as a new one.
bool HasTitle(const std::vector<Quest>& quests, const std::string& title) {
    return std::any_of(quests.begin(), quests.end(),
                       [&](const Quest& q) { return q.title == title; });
}

// Erases random entries until `keep` are left, so the survivors stay in their original order. A
// list that is already short enough is left alone.
void TrimAtRandom(std::vector<Quest>& quests, std::size_t keep) {
    while (quests.size() > keep)
        quests.erase(quests.begin() + Random::Range(0, static_cast<int>(quests.size())));
}

// The error_code form does not throw; a failed check, like a name that gives no path, counts as no
// file.
bool FileExists(const char* fileName) {
    auto path = DataFolder::File(fileName);
    std::error_code ec;
    return path && std::filesystem::exists(*path, ec);
}

// The usable quests of a quest file, or nothing when there is no such file or
// none of it can be used. A file that cannot be used whole is kept aside as
// .bad, where the damaged text stays for a look; `rewrite` then asks for what
// was usable to be written back at once, so a kill before the next save
// cannot lose it.
std::optional<std::vector<Quest>> ReadQuestFile(const char* fileName, const char* key,
                                                bool& rewrite) {
    rewrite = false;
    std::string text;
    if (!FileManager::LoadFromFile(fileName, text)) {
        // Missing is a fresh start; a file that is there but cannot be read
        // goes aside so that the next save does not write over it.
        if (FileExists(fileName)) FileManager::KeepAside(fileName, "it cannot be read");
        return std::nullopt;
    }
    QuestListRead read = QuestListFromJson(text, key);
    if (!read.problem.empty()) {
        FileManager::KeepAside(fileName, read.problem);
        if (read.quests.empty()) return std::nullopt;
        Log::Warn("{}: going on with the quests that can be used ({})", fileName,
                  read.quests.size());
        rewrite = true;
    }
    // The move is written out because a member of a local is not moved implicitly on return. A
    // valid file with an empty list also ends here, as a present but empty result, which is why
    // the loaders test for both.
    return std::move(read.quests);
}

}  // namespace

// ------------------------------------------------------------------ drawing

void QuestManager::SetDailyQuests() {
    // Copies the whole pool and trims it: from ten quests, six are erased at random. The type
    // index is not touched here, so it has to be built afterwards.
    dailyQuest.DailyActive = Daily;
    TrimAtRandom(dailyQuest.DailyActive, kDailyCount);
}

// Draws a new set that shares no title with the current one. From a pool of eight with four in
// use, exactly the other four remain; from a pool of six only two do, and the set is that short. A
// current quest that is no longer in the pool takes nothing away.
void QuestManager::ResetDailyQuests() {
    std::vector<Quest> candidates = Daily;
    for (const Quest& current : dailyQuest.DailyActive) {
        auto same = std::find_if(candidates.begin(), candidates.end(),
                                 [&](const Quest& q) { return q.title == current.title; });
        if (same != candidates.end()) candidates.erase(same);
    }
    if (candidates.size() < static_cast<std::size_t>(kDailyCount))
        Log::Warn("The daily pool leaves {} quests besides today's; the new set is short",
                  candidates.size());
    TrimAtRandom(candidates, kDailyCount);
    for (Quest& q : candidates) q.questGoal.ResetProgress();
    dailyQuest.DailyActive = std::move(candidates);
    // The old positions would now point at other quests.
    ResetDailyIndex();
}

// Keeps the quests already in the set, with their progress, and adds random pool quests whose
// titles it lacks. It stops at four or when the pool has no more to offer; a set that is already
// full stays as it is.
void QuestManager::FillDaily() {
    std::vector<Quest> candidates;
    for (const Quest& q : Daily)
        if (!HasTitle(dailyQuest.DailyActive, q.title)) candidates.push_back(q);
    while (dailyQuest.DailyActive.size() < static_cast<std::size_t>(kDailyCount) &&
           !candidates.empty()) {
        auto pick = candidates.begin() + Random::Range(0, static_cast<int>(candidates.size()));
        dailyQuest.DailyActive.push_back(std::move(*pick));
        // The chosen entry was moved from, so it must leave the candidates before the next draw
        // could pick it.
        candidates.erase(pick);
    }
}

void QuestManager::SetQuestTypeList() {
    questTypeLists.clear();
    // Every type gets an entry, even an empty one, so that the entry's place equals the type's
    // number; QuestUpdate relies on this. An active lifetime quest at position 2 with type number
    // 5 adds {true, 2} to entry 5.
    for (int k = 0; k < kQuestTypeCount; ++k)
        questTypeLists.push_back({static_cast<QuestType>(k), {}});
    for (bool lifeTime : {true, false}) {
        const std::vector<Quest>& list = Active(lifeTime);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const QuestGoal& goal = list[i].questGoal;
            if (goal.isActive)
                questTypeLists[static_cast<std::size_t>(goal.questType)].questIndices.push_back(
                    {lifeTime, static_cast<int>(i)});
        }
    }
}

// Renews only the daily half of the index. Lifetime entries stay valid because their list did not
// change; an index that was never built gets the full build instead.
void QuestManager::ResetDailyIndex() {
    if (questTypeLists.size() != static_cast<std::size_t>(kQuestTypeCount)) {
        SetQuestTypeList();
        return;
    }
    for (QuestTypeList& entry : questTypeLists)
        std::erase_if(entry.questIndices, [](const QuestIndex& qi) { return !qi.lifeTime; });
    const std::vector<Quest>& list = dailyQuest.DailyActive;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const QuestGoal& goal = list[i].questGoal;
        if (goal.isActive)
            questTypeLists[static_cast<std::size_t>(goal.questType)].questIndices.push_back(
                {false, static_cast<int>(i)});
    }
}

// -------------------------------------------------------------------- files

void QuestManager::LoadLifeTime() {
    bool rewrite = false;
    std::optional<std::vector<Quest>> loaded = ReadQuestFile(kLifeTimeFile, kLifeTimeKey, rewrite);
    // A file that holds an empty list is treated like a missing one, and the authored list is
    // used.
    if (!loaded || loaded->empty()) {
        lifeTimeQuest.LifeTimeActive = LifeTime;
        return;
    }
    // Quests added to the game since the file was written join at their places
    // in the list, with their authored state.
    if (loaded->size() < LifeTime.size()) {
        // p is the authored position. With A, B, C authored and A, C in the file, B is missing at
        // p = 1 and goes in before C. The bound is for repeated titles: with A, A, B authored and
        // only A in the file, p is 2 at B while the list has one entry, so B goes to the end.
        std::size_t p = 0;
        for (const Quest& q : LifeTime) {
            if (!HasTitle(*loaded, q.title))
                loaded->insert(
                    loaded->begin() + static_cast<std::ptrdiff_t>(std::min(p, loaded->size())), q);
            ++p;
        }
    }
    lifeTimeQuest.LifeTimeActive = std::move(*loaded);
    Log::Info("LifeTime Quest Load complete");
    // Comes after the merge, so the rewritten file holds the added quests too. When the file was
    // whole, additions wait for the next ordinary save.
    if (rewrite) SaveLifeTime();
}

void QuestManager::LoadDaily() {
    bool rewrite = false;
    std::optional<std::vector<Quest>> loaded = ReadQuestFile(kDailyFile, kDailyKey, rewrite);
    if (!loaded || loaded->empty()) {
        SetDailyQuests();
        return;
    }
    dailyQuest.DailyActive = std::move(*loaded);
    FillDaily();
    Log::Info("Daily Quest Load complete");
    // Saved after the top-up, so the next load finds the same replacements instead of drawing
    // others.
    if (rewrite) SaveDaily();
}

// Defined here rather than in the header, because the unique_ptr member needs the full
// AtomicFileWriter type, which the header only declares.
QuestManager::QuestManager() = default;

// The writer finishes what is queued before it goes.
QuestManager::~QuestManager() = default;

void QuestManager::SaveLifeTime() {
    QueueSet(true, false);
    FlushQuests();
}

void QuestManager::SaveDaily() {
    QueueSet(false, false);
    FlushQuests();
}

// Only queues both sets and returns; the results are logged by a later Update or FlushQuests.
void QuestManager::SaveQuests(bool quiet) {
    QueueSet(true, quiet);
    QueueSet(false, quiet);
}

void QuestManager::QueueSet(bool lifeTime, bool quiet) {
    const char* fileName = lifeTime ? kLifeTimeFile : kDailyFile;
    const std::optional<std::filesystem::path> path = DataFolder::File(fileName);
    if (!path) {
        Log::Error("Failed to write to {0} with exception {1}", fileName,
                   "the name could leave the data folder");
        return;
    }
    // The text is made here, from the state of this moment; the disk work is the writer's.
    std::string text = QuestListToJson(Active(lifeTime), lifeTime ? kLifeTimeKey : kDailyKey);
    if (!writer_) writer_ = std::make_unique<AtomicFileWriter>();
    // The closure owns its text, so quest changes made after this call cannot reach a write that
    // is still queued.
    const std::uint64_t ticket =
        writer_->Write(*path, [text = std::move(text)](std::string& out) { out = text; });
    pending_.push_back({ticket,
                        lifeTime ? "LifeTime Quest Save successful" : "Daily Quest Save successful",
                        quiet});
}

// Blocks until the writer is done, and only then collects the results, so the writes waited for
// are logged before this returns.
void QuestManager::FlushQuests() {
    if (writer_) writer_->Wait();
    ReportWrites();
}

void QuestManager::ReportWrites() {
    if (!writer_) return;
    for (const AtomicFileWriter::Result& result : writer_->TakeFinished()) {
        PendingWrite write;
        // A result settles every note up to its ticket, and the last one removed supplies the log
        // line. With 5, 6 and 7 waiting, a result for 6 removes 5 and 6 and leaves 7. This needs
        // pending_ to stay in ticket order.
        while (!pending_.empty() && pending_.front().ticket <= result.ticket) {
            write = pending_.front();
            pending_.pop_front();
        }
        if (!result.ok)
            Log::Error("Failed to write to {0} with exception {1}", result.path.string(),
                       result.error);
        else if (write.quiet)
            Log::Debug("{}", write.line);
        else
            Log::Info("{}", write.line);
    }
}

void QuestManager::Update() {
    if (!pending_.empty()) ReportWrites();
}

void QuestManager::OnDestroy() {
    FlushQuests();
}

// ------------------------------------------------------------------- events

void QuestManager::QuestUpdate(int value) {
    // Before the index is built the list is empty, so a known type is dropped without a word; only
    // a number outside the known types is worth a warning.
    if (value < 0 || value >= static_cast<int>(questTypeLists.size())) {
        if (value < 0 || value >= kQuestTypeCount)
            Log::Warn("Quest event of unknown type {}", value);
        return;
    }
    // Copied: a claim or a re-draw from inside an event must not move the list under us.
    const std::vector<QuestIndex> indices =
        questTypeLists[static_cast<std::size_t>(value)].questIndices;
    for (const QuestIndex& qi : indices) UpdateQuest(qi);
}

void QuestManager::AdvanceType(QuestType type) {
    QuestUpdate(static_cast<int>(type));
}

void QuestManager::MagnetStackerCombo() {
    // The flags are read at the moment of the call. The third power is not looked at, so a pair
    // still counts while all three are in use; AllPowerCombo is a separate event.
    if (MagnetInUse && StackerInUse) AdvanceType(QuestType::UseMagnetStacker);
}

void QuestManager::SuckerMagnetCombo() {
    if (MagnetInUse && SuckerInUse) AdvanceType(QuestType::UseSuckerMagnet);
}

void QuestManager::StackerSuckerCombo() {
    if (SuckerInUse && StackerInUse) AdvanceType(QuestType::UseStackerSucker);
}

void QuestManager::AllPowerCombo() {
    if (MagnetInUse && StackerInUse && SuckerInUse) AdvanceType(QuestType::UseAllPowers);
}

// The pointer leads into the set's own vector, so it must not be kept across a re-draw, a load or
// an insertion.
Quest* QuestManager::QuestAt(bool lifeTime, int index) {
    std::vector<Quest>& list = Active(lifeTime);
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

void QuestManager::UpdateQuest(QuestIndex qi) {
    Quest* quest = QuestAt(qi.lifeTime, qi.index);
    // Claimed quests stay in the index until it is rebuilt, so this test is what stops their
    // progress.
    if (!quest || !quest->questGoal.isActive) return;
    QuestGoal& goal = quest->questGoal;
    // Progress goes on counting past the goal; stopping at the largest int avoids signed overflow.
    if (goal.currentAmount < std::numeric_limits<int>::max()) ++goal.currentAmount;
    if (!goal.isReached()) return;
    // At 9 of 10 the next event reaches the goal and shows the notice. The one after makes it 11
    // and only highlights, because Achived is set by then.
    if (!goal.Achived) ShowComplete(*quest);
    if (GameCanvas* canvas = gameCanvas.Get()) canvas->QuestHightLight();
}

void QuestManager::ShowComplete(Quest& quest) {
    GameCanvas* canvas = gameCanvas.Get();
    // Without a level canvas the notice waits for the next event that has one.
    if (!canvas || !canvas->QuestCompletePoint || !QuestCompleteItem) return;
    GameObject* notice = QuestCompleteItem.Instantiate(&canvas->QuestCompletePoint->transform());
    // The word class is needed here: the Template member of the same name hides the type inside
    // this class.
    if (auto* item = notice->GetComponent<class QuestCompleteItem>())
        item->Initialize(IconOf(quest.questGoal.questType), quest.title);
    // Set only after the notice exists; the early return above leaves it false, which is what lets
    // a later event try again.
    quest.questGoal.Achived = true;
}

std::optional<int> QuestManager::Claim(bool lifeTime, int index) {
    Quest* quest = QuestAt(lifeTime, index);
    if (!quest || !quest->questGoal.isActive || !quest->questGoal.isReached()) return std::nullopt;
    // Cleared before the save so that the file records the claim. The save waits for the writer,
    // so the caller gets the reward to pay only after the write attempt has ended.
    quest->questGoal.isActive = false;
    if (lifeTime)
        SaveLifeTime();
    else
        SaveDaily();
    return quest->goldReward;
}

bool QuestManager::RewardWaits() const {
    for (const std::vector<Quest>* list : {&lifeTimeQuest.LifeTimeActive, &dailyQuest.DailyActive})
        for (const Quest& q : *list)
            if (q.questGoal.isActive && q.questGoal.isReached()) return true;
    return false;
}

const QuestIcon& QuestManager::IconOf(QuestType type) const {
    // Static, because the function returns a reference that must outlive the call. An out-of-range
    // type gets the default icon.
    static const QuestIcon kNone;
    const int k = static_cast<int>(type);
    return k >= 0 && k < kQuestTypeCount ? QuestIcons[static_cast<std::size_t>(k)] : kNone;
}

}  // namespace siphon
