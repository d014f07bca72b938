#pragma once
// The dungeons (build indices kMaxLevel + 5 .. + 7): a walled stone hall with
// objects to dig open, coins to bump into, a vault the camera shows once
// the first object breaks, and the exit portal back to the planet. The entry
// portal that leads here stands on some planets.
namespace siphon {

class ChunkManager;
class GameCanvas;
class DungeonPortal;

/// Dungeon `number` (1..3).
void BuildDungeonScene(int number);
/// Whether planet `planet` carries a dungeon entry.
bool PlanetHasDungeonEntry(int planet);

}  // namespace siphon
