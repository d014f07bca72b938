#include "game/persistence/SaveDataManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileManager.h"
#include "game/core/GameCore.h"
#include "game/core/IQuestFiles.h"
#include "game/levels/ChunkManager.h"
#include "game/persistence/CashObjManager.h"
#include "game/persistence/DigObjManager.h"
#include "game/persistence/OreManager.h"
#include "game/persistence/PowerUpsManager.h"
#include "game/persistence/SaveDataJson.h"
#include "game/terrain/DigChunk.h"
#include "game/terrain/DigManager.h"

namespace siphon {
namespace {

// The saved chunks that fit the level's chunk k: the same name and one value
// per tile. Entries that do not fit lose their name, so the dig manager skips
// them, and each is reported.
std::vector<DigChuckData> FittingChunks(const DigManager& manager, std::vector<DigChuckData> list,
                                        std::vector<std::string>& problems) {
    const std::size_t chunks = manager.digChunks.size();
    if (list.size() != chunks)
        problems.push_back(fmt::format("{} chunks saved for {} in the level", list.size(), chunks));
    for (std::size_t k = 0; k < list.size() && k < chunks; ++k) {
        DigChuckData& entry = list[k];
        const DigChunk* chunk = manager.digChunks[k].Get();
        if (!chunk || entry.name.empty()) continue;  // lost chunk, or damaged entry (reported)
        const std::string& name = chunk->gameObject()->name;
        const auto tiles = static_cast<std::size_t>(chunk->tileCount());
        if (entry.name != name) {
            problems.push_back(
                fmt::format("chunk {} is \"{}\" in the file but \"{}\" here", k, entry.name, name));
            entry.name.clear();
        } else if (entry.dug.size() != tiles || entry.digOre.size() != tiles) {
            problems.push_back(fmt::format("chunk {} has {} and {} tiles saved for {}", name,
                                           entry.dug.size(), entry.digOre.size(), tiles));
            entry.name.clear();
        }
    }
    return list;
}

}  // namespace

void SaveDataManager::Initialize() {
    if (Scene* scene = SceneManager::GetActiveScene()) Name = scene->name();
    if (objManager) objManager->Init();
    if (powerUps) powerUps->Init();
    if (cashObjManager) cashObjManager->Init();
}

SaveData SaveDataManager::Collect(bool chunks) const {
    SaveData d;
    if (DigManager* dig = level ? level->digManager.Get() : nullptr; dig && chunks)
        d.digChuckDatas = dig->Save();
    if (oreManager) {
        d.oreSaveDatas = oreManager->Save();
        d.playerStacker = oreManager->SavePlayerStack();
        d.worker1Stacker = oreManager->SaveWorker1Stack();
        d.worker2Stacker = oreManager->SaveWorker2Stack();
        d.AutoMinerOres = oreManager->SaveAutoMiner();
    }
    if (objManager) d.digObjDatas = objManager->Save();
    if (ISavedCash* cash = gears.Get()) d.cashData = cash->GetCashData();
    if (powerUps) d.PowerUps = powerUps->Save();
    if (level) {
        d.BonusVisited = level->bonusVisited;
        d.BombCount = level->GetBombs();
        d.Progress = level->GetProgress();
    }
    if (ISavedCoolDown* tool = jetPackManager.Get()) d.JetpackCooldown = tool->CoolDown();
    if (ISavedCoolDown* tool = blackHoleManager.Get()) d.BlackholeCooldown = tool->CoolDown();
    if (ISavedCoolDown* tool = extraDynamiteManager.Get())
        d.ExtraDynamiteCooldown = tool->CoolDown();
    if (cashObjManager) d.cashObjStates = cashObjManager->Save();
    return d;
}

// What the writer's thread needs to build the file: the level's state without
// the chunks, and copies of the chunks changed since the last save.
struct SaveDataManager::Snapshot {
    struct Chunk {
        std::size_t index = 0;
        std::string name;
        std::vector<float> dug;
        std::vector<float> digOre;
    };
    SaveData data;
    std::size_t chunkCount = 0;
    std::vector<Chunk> changed;
};

// The chunk entries' texts, kept between saves. Jobs run one after another on
// the writer's thread, so each finds the texts the previous one left.
struct SaveDataManager::ChunkTexts {
    std::vector<std::string> entries;
};

SaveDataManager::SaveDataManager() : chunkTexts_(std::make_shared<ChunkTexts>()) {}

SaveDataManager::~SaveDataManager() = default;

void SaveDataManager::SaveJsonData() {
    Save(false);
}

void SaveDataManager::SaveQuietly() {
    Save(true);
}

void SaveDataManager::Save(bool quiet) {
    GameCore* core = GameCore::Instance();
    if (!level || !core) return;
    int stars = 0;
    for (int k = 0; k < 3; ++k)
        if (level->StarShown(k)) stars = k + 1;
    if (!level->isLoaded) {
        // A planet outside the progression keeps no file, but its stars count.
        if (stars > 0) StoreStars(core->CurLevel, stars);
        return;
    }
    if (!restored_) {
        // Until the planet's own state is in place the scene holds the
        // authored one; writing it would wipe the player's work.
        Log::Debug("Planet save skipped: {} is not restored yet", FileName());
        level->SaveData();
        return;
    }
    playSeconds_ = 0.0f;
    if (DataFolder::ReadOnly()) {
        // A read-only folder plays from the saved progress and writes nothing;
        // the start-up line already said so.
        level->SaveData();
        return;
    }

    // The preference values and the load flag go first: a kill before the
    // file is in place then restores the previous file, never a fresh planet.
    level->SaveData();
    core->UpdateLoad(core->CurLevel, level->isCleared ? 0 : 1);
    SaveQuestFiles(*core, quiet);

    const std::optional<std::filesystem::path> path = DataFolder::File(FileName());
    if (!path) {
        Log::Error("Failed to write to {0} with exception {1}", FileName(),
                   "the name could leave the data folder");
        StoreStars(core->CurLevel, stars);
        return;
    }
    auto snapshot = std::make_shared<Snapshot>();
    snapshot->data = Collect(false);
    TakeChangedChunks(*snapshot);
    if (!writer_) writer_ = std::make_unique<AtomicFileWriter>();
    const std::uint64_t ticket =
        writer_->Write(*path, [snapshot, texts = chunkTexts_](std::string& out) {
            texts->entries.resize(snapshot->chunkCount);
            for (const Snapshot::Chunk& chunk : snapshot->changed) {
                std::string& entry = texts->entries[chunk.index];
                entry.clear();
                AppendChunkText(chunk.name, chunk.dug, chunk.digOre, entry);
            }
            AppendSaveDataText(snapshot->data, out, &texts->entries);
        });
    pending_.push_back(PendingSave{ticket, core->CurLevel, stars, quiet});
}

void SaveDataManager::SaveQuestFiles(GameCore& core, bool quiet) {
    // Quest progress is written whenever the planet is.
    if (auto* quests = dynamic_cast<IQuestFiles*>(core.questManager.component()))
        quests->SaveQuests(quiet);
}

void SaveDataManager::TakeChangedChunks(Snapshot& snapshot) {
    const DigManager* dig = level ? level->digManager.Get() : nullptr;
    const std::size_t count = dig ? dig->digChunks.size() : 0;
    chunkSources_.resize(count);
    snapshot.chunkCount = count;
    static const std::vector<float> kNone;
    for (std::size_t k = 0; k < count; ++k) {
        // A lost chunk keeps its place with an empty entry, so later ones still line up.
        const DigChunk* chunk = dig->digChunks[k].Get();
        const std::string& name = chunk ? chunk->gameObject()->name : std::string();
        const std::vector<float>& dug = chunk ? chunk->dug : kNone;
        const std::vector<float>& digOre = chunk ? chunk->dugOre : kNone;
        ChunkSource& source = chunkSources_[k];
        if (source.taken && source.name == name && source.dug == dug && source.digOre == digOre)
            continue;
        source.taken = true;
        source.name = name;
        source.dug = dug;
        source.digOre = digOre;
        snapshot.changed.push_back(Snapshot::Chunk{k, name, dug, digOre});
    }
}

void SaveDataManager::Flush() {
    if (writer_) writer_->Wait();
    FinishWrites();
    if (GameCore* core = GameCore::Instance())
        if (auto* quests = dynamic_cast<IQuestFiles*>(core->questManager.component()))
            quests->FlushQuests();
}

void SaveDataManager::FinishWrites() {
    if (!writer_) return;
    for (AtomicFileWriter::Result& result : writer_->TakeFinished()) {
        PendingSave save;
        while (!pending_.empty() && pending_.front().ticket <= result.ticket) {
            save = pending_.front();
            pending_.pop_front();
        }
        lastWriteSeconds_ = result.seconds;
        if (!result.ok) {
            Log::Error("Failed to write to {0} with exception {1}", result.path.string(),
                       result.error);
        } else if (save.quiet) {
            Log::Debug("Save successful");
        } else {
            Log::Info("Save successful");
        }
        // Stored after the file even when the write failed: the stars were
        // earned, and a restore raises them to the file's progress anyway.
        StoreStars(save.level, save.stars);
    }
}

void SaveDataManager::StoreStars(int level, int stars) const {
    GameCore* core = GameCore::Instance();
    if (!core || stars <= 0 || level <= 0) return;
    if (core->GetStar(level) < stars) core->UpdateStars(level, stars);
}

void SaveDataManager::ScheduleRestore(std::optional<bool> loadFlag) {
    const std::optional<std::filesystem::path> path = DataFolder::File(FileName());
    if (path) {
        if (int removed = RemoveStrayTemps(path->parent_path()))
            Log::Info("Removed {} unfinished save file(s) an interrupted run left", removed);
    }
    bool restore = loadFlag.value_or(false);
    std::error_code ec;
    if (!loadFlag && path && std::filesystem::exists(*path, ec)) {
        // The stored flags were lost or damaged; the file on the disk is the
        // player's last save, so it is restored rather than overwritten.
        Log::Warn("No load flag is stored for {}; restoring the file as it is", FileName());
        restore = true;
    }
    Ref<SaveDataManager> self(this);
    if (restore)
        Invoke(
            [self] {
                if (self) self->LoadJsonData();
            },
            0.15f);
    else
        Invoke(
            [self] {
                if (self) self->StartFresh();
            },
            0.1f);
}

void SaveDataManager::StartFresh() {
    restored_ = true;
    if (GameCore* core = GameCore::Instance()) core->loaded();
}

std::vector<std::string> SaveDataManager::Apply(const SaveData& data) {
    std::vector<std::string> problems;
    if (DigManager* dig = level ? level->digManager.Get() : nullptr) {
        dig->Load(FittingChunks(*dig, data.digChuckDatas, problems));
    } else if (!data.digChuckDatas.empty()) {
        problems.push_back("the level has no terrain to restore");
    }

    if (OreManager* ores = oreManager.Get()) {
        ores->Load(data.oreSaveDatas);
        ores->LoadPlayerStack(data.playerStacker);
        ores->LoadWorker1Stack(data.worker1Stacker);
        ores->LoadWorker2tack(data.worker2Stacker);
    }
    if (DigObjManager* objects = objManager.Get(); objects && !objects->Load(data.digObjDatas))
        problems.push_back("the dig objects do not match the level");

    // The conveyor caps the pile it rebuilds itself; a negative count is no pile at all.
    if (ISavedCash* cash = gears.Get()) {
        const CashData& c = data.cashData;
        if (c.objects < 0 || c.lastCost < 0)
            problems.push_back(
                fmt::format("the conveyor's {} bills of {} are impossible", c.objects, c.lastCost));
        else
            cash->LoadCashData(c.objects, c.lastCost);
    }
    if (PowerUpsManager* pads = powerUps.Get(); pads && !pads->Load(data.PowerUps))
        problems.push_back("the power-up pads do not match the level");

    if (level) {
        level->SetBonusVisited(data.BonusVisited);
        level->SetBombs(data.BombCount);
        if (data.BombCount < 0) problems.push_back("a negative bomb count");
        int progress = data.Progress;
        if (progress < 0 || (level->TotalOres > 0 && progress > level->TotalOres)) {
            problems.push_back(
                fmt::format("progress {} outside 0..{}", progress, level->TotalOres));
            progress = std::clamp(progress, 0, std::max(level->TotalOres, 0));
        }
        level->LoadProgress(progress);
        // A kill between the file and the stars leaves the stars behind; the
        // progress restored is what earned them.
        if (GameCore* core = GameCore::Instance()) {
            int stars = 0;
            for (int k = 0; k < 3; ++k)
                if (level->StarShown(k)) stars = k + 1;
            StoreStars(core->CurLevel, stars);
            // The first star opens the next planet; a lost store forgot that too.
            if (stars > 0 && core->UnlockedLevel <= core->CurLevel) core->UnlockedNext();
        }
    }

    auto coolDown = [&problems](const Link<ISavedCoolDown>& tool, float seconds, const char* what) {
        if (seconds < 0.0f) {
            problems.push_back(fmt::format("a negative {} cool-down", what));
            seconds = 0.0f;
        }
        if (ISavedCoolDown* t = tool.Get()) t->SetCoolDown(seconds);
    };
    coolDown(jetPackManager, data.JetpackCooldown, "jetpack");
    coolDown(blackHoleManager, data.BlackholeCooldown, "black-hole");
    coolDown(extraDynamiteManager, data.ExtraDynamiteCooldown, "extra-dynamite");

    if (CashObjManager* objects = cashObjManager.Get();
        objects && !objects->Load(data.cashObjStates))
        problems.push_back("the cash objects do not match the level");
    if (OreManager* ores = oreManager.Get()) ores->LoadAutoMiner(data.AutoMinerOres);
    return problems;
}

void SaveDataManager::LoadJsonData() {
    const std::string file = FileName();
    std::string text;
    if (FileManager::LoadFromFile(file, text)) {
        SaveData data;
        SaveReadReport report = ReadSaveData(text, data);
        if (report.parsed) {
            std::vector<std::string> misfits = Apply(data);
            report.problems.insert(report.problems.end(), misfits.begin(), misfits.end());
            Log::Info("Load complete");
        }
        if (!report.problems.empty()) {
            std::string reasons;
            for (const std::string& p : report.problems) {
                if (!reasons.empty()) reasons += "; ";
                reasons += p;
            }
            Log::Error("Level file {} restored only as far as it fits: {}", file, reasons);
            FileManager::KeepAside(file, reasons);
        }
    }
    restored_ = true;
    if (GameCore* core = GameCore::Instance()) core->loaded();
}

void SaveDataManager::Update() {
    if (!pending_.empty()) FinishWrites();
    if (!restored_) return;
    playSeconds_ += Time::deltaTime;
    if (playSeconds_ >= kSavePeriod) SaveQuietly();
}

void SaveDataManager::OnDestroy() {
    Flush();
}

// The app may be ended at any moment after these, so they wait for the disk.
void SaveDataManager::OnApplicationFocus(bool hasFocus) {
    SaveJsonData();
    Flush();
    Time::timeScale = hasFocus ? 1.0f : 0.0f;
}

void SaveDataManager::OnApplicationPause(bool /*paused*/) {
    SaveJsonData();
    Flush();
}

void SaveDataManager::OnApplicationQuit() {
    SaveJsonData();
    Flush();
}

}  // namespace siphon
