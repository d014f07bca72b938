#include "game/persistence/SaveDataManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/FileManager.h"
#include "game/core/GameCore.h"
#include "game/core/IQuestFiles.h"
#include "game/economy/ChunkManager.h"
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
    if (DigManager* dig = DigManager::Instance; dig && chunks) d.digChuckDatas = dig->Save();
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
    if (ChunkManager* level = ChunkManager::Instance) {
        d.BonusVisited = level->bonusVisited;
        d.BombCount = level->GetBombs();
        d.Progress = level->GetProgress();
    }
    if (ISavedCoolDown* tool = jetpackManager.Get()) d.JetpackCooldown = tool->CoolDown();
    if (ISavedCoolDown* tool = blackHoleManager.Get()) d.BlackholeCooldown = tool->CoolDown();
    if (ISavedCoolDown* tool = extraDynamiteManager.Get())
        d.ExtraDynamiteCooldown = tool->CoolDown();
    if (cashObjManager) d.cashObjStates = cashObjManager->Save();
    return d;
}

void SaveDataManager::SaveJsonData() {
    ChunkManager* level = ChunkManager::Instance;
    GameCore* core = GameCore::Instance();
    if (!level || !level->isLoaded || !core) return;

    RenderChunks();
    text_.clear();
    AppendSaveDataText(Collect(false), text_, &chunkEntries_);
    if (FileManager::WriteToFile(FileName(), text_)) Log::Info("Save successful");

    // The preference values and the load flag follow even when the write
    // failed: the old file is still whole.
    level->SaveData();
    SaveQuestFiles(*core);
    core->UpdateLoad(core->CurLevel, level->isCleared ? 0 : 1);
}

void SaveDataManager::SaveQuestFiles(GameCore& core) {
    // Quest progress is written whenever the planet is.
    if (auto* quests = dynamic_cast<IQuestFiles*>(core.questManager.component())) {
        quests->SaveLifeTime();
        quests->SaveDaily();
    }
}

void SaveDataManager::RenderChunks() {
    const DigManager* dig = DigManager::Instance;
    const std::size_t count = dig ? dig->digChunks.size() : 0;
    chunkSources_.resize(count);
    chunkEntries_.resize(count);
    static const std::vector<float> kNone;
    for (std::size_t k = 0; k < count; ++k) {
        // A lost chunk keeps its place with an empty entry, so later ones still line up.
        const DigChunk* chunk = dig->digChunks[k].Get();
        const std::string& name = chunk ? chunk->gameObject()->name : std::string();
        const std::vector<float>& dug = chunk ? chunk->dug : kNone;
        const std::vector<float>& digOre = chunk ? chunk->dugOre : kNone;
        ChunkSource& source = chunkSources_[k];
        std::string& entry = chunkEntries_[k];
        if (!entry.empty() && source.name == name && source.dug == dug && source.digOre == digOre)
            continue;
        source.name = name;
        source.dug = dug;
        source.digOre = digOre;
        entry.clear();
        AppendChunkText(name, dug, digOre, entry);
    }
}

std::vector<std::string> SaveDataManager::Apply(const SaveData& data) {
    std::vector<std::string> problems;
    if (DigManager* dig = DigManager::Instance) {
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

    if (ChunkManager* level = ChunkManager::Instance) {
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
    }

    auto coolDown = [&problems](const Link<ISavedCoolDown>& tool, float seconds, const char* what) {
        if (seconds < 0.0f) {
            problems.push_back(fmt::format("a negative {} cool-down", what));
            seconds = 0.0f;
        }
        if (ISavedCoolDown* t = tool.Get()) t->SetCoolDown(seconds);
    };
    coolDown(jetpackManager, data.JetpackCooldown, "jetpack");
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
    if (GameCore* core = GameCore::Instance()) core->loaded();
}

void SaveDataManager::OnApplicationFocus(bool hasFocus) {
    SaveJsonData();
    Time::timeScale = hasFocus ? 1.0f : 0.0f;
}

void SaveDataManager::OnApplicationPause(bool /*paused*/) {
    SaveJsonData();
}

void SaveDataManager::OnApplicationQuit() {
    SaveJsonData();
}

}  // namespace siphon
