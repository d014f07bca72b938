#pragma once
// A planet's save file: writes the level's play state (terrain, loose ore,
// stacks, buried objects, conveyor pile, pads, cool-downs, bombs, progress)
// to Name + ".dat" whenever the app loses or regains focus, pauses, resumes or
// quits, at the level's milestones, after every purchase and every minute of
// play, and restores it shortly after the level starts when the planet's load
// flag (or, with no flag stored, the file itself) says the file holds its
// state. The main thread only takes a snapshot; a writer thread turns it into
// text and puts it on the disk, and the lifecycle saves wait for it.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/storage/AtomicFileWriter.h"
#include "game/core/Link.h"
#include "game/core/SaveData.h"
#include "game/core/SavedParts.h"
#include "game/levels/LevelParts.h"

namespace siphon {

class CashObjManager;
class ChunkManager;
class DigObjManager;
class GameCore;
class OreManager;
class PowerUpsManager;

class SaveDataManager : public Behaviour, public ISaveDataManager {
  public:
    static constexpr float kSavePeriod = 60.0f;  ///< s of play between two quiet saves

    std::string Name;         ///< the scene's name, also the file's base name
    Ref<ChunkManager> level;  ///< the level whose play state it keeps; the scene builder sets it
    Ref<OreManager> oreManager;
    Ref<DigObjManager> objManager;
    Link<ISavedCash> gears;
    Ref<PowerUpsManager> powerUps;
    Ref<CashObjManager> cashObjManager;
    Link<ISavedCoolDown> jetPackManager;
    Link<ISavedCoolDown> blackHoleManager;
    Link<ISavedCoolDown> extraDynamiteManager;

    SaveDataManager();
    ~SaveDataManager() override;

    /// Authoring: takes the active scene's name and lists the dig objects,
    /// pads and cash objects.
    void Initialize();
    std::string FileName() const { return Name + ".dat"; }

    /// Stores the level's preference values and the planet's load flag, takes
    /// a snapshot of the level and hands it to the writer's thread, which
    /// writes the file; the stars the snapshot earned are stored once the file
    /// is on the disk. Only in a level that belongs to the progression, runs
    /// under the application core and has been restored (or found fresh):
    /// before that only the preference values are stored.
    void SaveJsonData() override;
    void SaveQuietly() override;
    void ScheduleRestore(std::optional<bool> loadFlag) override;
    /// Restores the file, as far as it fits this level, and always lifts the
    /// loading cover. A file that cannot be used whole is kept aside as .bad.
    void LoadJsonData() override;
    /// Waits for the writes in flight and finishes them (log line, stars).
    void Flush();
    /// The planet's own state is in place, so saving it keeps the player's work.
    bool Restored() const { return restored_; }
    /// The writer's thread time of the last finished save, in seconds.
    double LastWriteSeconds() const { return lastWriteSeconds_; }

    /// The level's state as the file holds it; the chunks' copies are left
    /// out when `chunks` is false.
    SaveData Collect(bool chunks = true) const;
    /// Applies a read file in restore order. Returns what did not fit the level.
    std::vector<std::string> Apply(const SaveData& data);

    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    /// What a chunk's entry was last written from: between two saves only
    /// the chunks around the player change, so only those are handed over.
    struct ChunkSource {
        bool taken = false;
        std::string name;
        std::vector<float> dug;
        std::vector<float> digOre;
    };
    struct Snapshot;
    struct ChunkTexts;
    /// A save handed to the writer and not yet finished.
    struct PendingSave {
        std::uint64_t ticket = 0;
        int level = 0;
        int stars = 0;
        bool quiet = false;
    };

    void Save(bool quiet);
    void TakeChangedChunks(Snapshot& snapshot);
    void StartFresh();
    void FinishWrites();
    void StoreStars(int level, int stars) const;
    static void SaveQuestFiles(GameCore& core, bool quiet);

    std::vector<ChunkSource> chunkSources_;
    std::shared_ptr<ChunkTexts> chunkTexts_;  ///< used on the writer's thread only
    std::unique_ptr<AtomicFileWriter> writer_;
    std::deque<PendingSave> pending_;
    bool restored_ = false;
    float playSeconds_ = 0.0f;  ///< since the last save
    double lastWriteSeconds_ = 0.0;
};

}  // namespace siphon
