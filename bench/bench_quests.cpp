// The quests: one quest event (reported for every gem the stack takes) and
// both quest files written and waited for, as a claim waits for its file (a
// level save only queues them for the writer's thread), with the shipped
// quest lists.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/scenes/TunedAssets.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "game/meta/QuestManager.h"

namespace siphon {
namespace {

class Quests {
  public:
    Quests() {
        folder_ = (std::filesystem::temp_directory_path() / "siphon-quests-XXXXXX").string();
        if (!mkdtemp(folder_.data())) folder_.clear();
        DataFolder::SetOverride(folder_);
        Log::SetLevel(LogLevel::Warn);
        app_ = std::make_unique<Application>(true);
        manager = GameObject::Create("Quests")->AddComponent<QuestManager>();
        manager->LifeTime = TunedQuests().LifeTime;
        manager->Daily = TunedQuests().Daily;
        manager->SetDailyQuests();
        manager->LoadLifeTime();
        manager->SetQuestTypeList();
    }
    ~Quests() {
        app_.reset();
        DataFolder::SetOverride({});
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    bool ok() const { return !folder_.empty(); }

    QuestManager* manager = nullptr;

  private:
    std::string folder_;
    std::unique_ptr<Application> app_;
};

void BM_QuestUpdate(benchmark::State& state) {
    Quests quests;
    for (auto _ : state) quests.manager->QuestUpdate(static_cast<int>(QuestType::CollectGems));
}
BENCHMARK(BM_QuestUpdate);

void BM_SaveQuestFiles(benchmark::State& state) {
    Quests quests;
    if (!quests.ok()) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    for (auto _ : state) {
        quests.manager->SaveLifeTime();
        quests.manager->SaveDaily();
    }
}
BENCHMARK(BM_SaveQuestFiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace siphon
