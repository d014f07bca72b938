#pragma once
// The pieces of a dungeon: the objects to dig open with their coins inside,
// a loose coin, and the portal with its popup (an exit in a dungeon, an
// entry on a planet).
#include <string>

#include "engine/core/Math.h"

namespace siphon {

class ChunkManager;
class DungeonCoin;
class DungeonObject;
class DungeonPortal;
class GameObject;
class RectTransform;
class Transform;

enum class DungeonLook { Urn, Boulder, Chest };

/// An object at `at` on the floor, in `stages` stages of `digTime` s each,
/// holding `coins` coins (shown once it is cleared).
DungeonObject* BuildDungeonObject(Transform& parent, DungeonLook look, Vec3 at, int stages,
                                  float digTime, int coins, ChunkManager& level,
                                  RectTransform* coinCounter);
/// A coin lying at `at`.
DungeonCoin* BuildDungeonCoin(Transform& parent, Vec3 at, ChunkManager& level,
                              RectTransform* coinCounter);
/// The portal at `at` with its popup on `canvasRoot`.
DungeonPortal* BuildDungeonPortal(bool isEntry, Vec3 at, Transform& canvasRoot,
                                  ChunkManager& level);

}  // namespace siphon
