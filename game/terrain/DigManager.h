#pragma once
// The planet's soil as a whole: the list of its chunks in a fixed order, the
// authoring step that builds every chunk's tiles from the two maps, and the
// save file's side of the chunks (one entry per chunk, matched by position
// and name).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/core/DigChuckData.h"
#include "game/terrain/DigChunk.h"
#include "game/terrain/SoilMap.h"

namespace siphon {

class DigChunk;

class DigManager : public Behaviour {
  public:
    /// The one of the running scene, for tools, tests and the bot; parts are handed theirs.
    static DigManager* Instance() { return instance_; }

    std::vector<Ref<DigChunk>> digChunks;
    std::shared_ptr<const SoilMap> HeightMap;   ///< red = soil already gone
    std::shared_ptr<const SoilMap> SectionMap;  ///< strongest channel = section
    std::array<float, 3> DigPowers{1.0f, 1.0f, 1.0f};
    std::array<Template, 3> Ores;  ///< the ore piece of each section
    int oreSpacing =
        DigChunk::kOreSpacing;  ///< authoring: every n-th tile with enough soil buries a piece

    /// Authoring: lists the active chunks among the children, then runs Clear
    /// and Init on each. False when a chunk cannot be built (logged; its name
    /// goes to `failedChunk` when given).
    bool Init(std::string* failedChunk = nullptr);
    /// One entry per listed chunk, in list order.
    std::vector<DigChuckData> Save() const;
    /// Entry k restores chunk k when it carries chunk k's name.
    void Load(const std::vector<DigChuckData>& list);

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline DigManager* instance_ = nullptr;
};

}  // namespace siphon
