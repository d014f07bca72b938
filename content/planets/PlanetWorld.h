#pragma once
// A planet's world in its scene, from the baked data: the terrain (the dig
// manager with its chunks), the loose ore around the start, the ore kinds and
// the gem pool's pieces, and the static floor, rim and planet body.
#include <array>
#include <memory>

#include "content/planets/PlanetData.h"
#include "engine/core/Template.h"

namespace siphon {

class ChunkManager;
class GameObject;

struct PlanetWorld {
    std::shared_ptr<const PlanetData> data;
    Template Terrain;                   ///< the dig manager and its chunks, built at the origin
    Template ExtraOres;                 ///< the loose pieces lying around the start
    std::array<Template, 4> Ores;       ///< the piece of each ore kind
    std::array<Template, 13> GemBases;  ///< the piece of each value, at value - 1
};

/// The templates of a loaded planet; they share its meshes.
PlanetWorld MakePlanetWorld(std::shared_ptr<const PlanetData> data);

/// The floor under the soil (a mesh collider tagged "Ground"), the rim that
/// keeps the player on the cap, and the planet's body below, in the active
/// scene under one root named "PlanetGround".
GameObject* BuildPlanetGround(const PlanetData& data);

/// Sets which physics layers meet (see game/core/Layers.h).
void ApplyLayerMatrix();

/// Puts a planet's world into the scene being built: the level state's
/// `Terrain`, `ExtraOres` and `Ores`, the gem pool's `GemBases`, and the
/// floor, rim and planet body. The scene's gem pool and the level's ore
/// parent "OresSet" are used when they exist and made otherwise. The level
/// state makes the terrain and the loose ore at its creation delays.
void InstallPlanetWorld(const PlanetWorld& world, ChunkManager& level);

/// Loads planet n's baked data into the active scene's level and installs its
/// world. Returns the data (for the spots of the stations and the player's
/// start), or null when the planet cannot be loaded: that is logged and the
/// scene goes on without terrain.
std::shared_ptr<const PlanetData> AddPlanetWorld(int planet, ChunkManager& level);

}  // namespace siphon
