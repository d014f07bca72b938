#pragma once
// The save manager of a planet scene with its per-object managers.
namespace siphon {

class ChunkManager;
class SaveDataManager;

/// Builds the save manager and its managers in the active scene, lists what
/// they save, and makes it the level's save manager. Call it last, once the
/// scene's saved objects exist.
SaveDataManager* AddLevelSave(ChunkManager& level);

}  // namespace siphon
