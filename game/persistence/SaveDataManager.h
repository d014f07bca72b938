#pragma once
// A planet's save file: writes the level's play state (terrain, loose ore,
// stacks, buried objects, conveyor pile, pads, cool-downs, bombs, progress)
// to Name + ".dat" whenever the app loses or regains focus, pauses, resumes or
// quits and at the level's milestones, and restores it shortly after the
// level starts when the planet's load flag says the file holds its state.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Link.h"
#include "game/economy/LevelParts.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/SavedParts.h"

namespace siphon {

class CashObjManager;
class GameCore;
class DigObjManager;
class OreManager;
class PowerUpsManager;

class SaveDataManager : public Behaviour, public ISaveDataManager {
  public:
    std::string Name;  ///< the scene's name, also the file's base name
    Ref<OreManager> oreManager;
    Ref<DigObjManager> objManager;
    Link<ISavedCash> gears;
    Ref<PowerUpsManager> powerUps;
    Ref<CashObjManager> cashObjManager;
    Link<ISavedCoolDown> jetpackManager;
    Link<ISavedCoolDown> blackHoleManager;
    Link<ISavedCoolDown> extraDynamiteManager;

    /// Authoring: takes the active scene's name and lists the dig objects,
    /// pads and cash objects.
    void Initialize();
    std::string FileName() const { return Name + ".dat"; }

    /// Writes the file, stores the level's preference values and sets the
    /// planet's load flag. Only in a level that belongs to the progression
    /// and runs under the application core.
    void SaveJsonData() override;
    /// Restores the file, as far as it fits this level, and always lifts the
    /// loading cover. A file that cannot be used whole is kept aside as .bad.
    void LoadJsonData() override;

    /// The level's state as the file holds it; the chunks' copies are left
    /// out when `chunks` is false.
    SaveData Collect(bool chunks = true) const;
    /// Applies a read file in restore order. Returns what did not fit the level.
    std::vector<std::string> Apply(const SaveData& data);

    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    /// What a chunk's entry was last written from: between two saves only
    /// the chunks around the player change, so the others keep their text.
    struct ChunkSource {
        std::string name;
        std::vector<float> dug;
        std::vector<float> digOre;
    };
    void RenderChunks();
    static void SaveQuestFiles(GameCore& core);

    std::string text_;  ///< reused between saves
    std::vector<ChunkSource> chunkSources_;
    std::vector<std::string> chunkEntries_;  ///< the entries' texts, by chunk
};

}  // namespace siphon
