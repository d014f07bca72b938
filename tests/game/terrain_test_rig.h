#pragma once
// Small terrain fixtures: a chunk of a few tiles built by hand, and a tiny
// generated planet for bakes and scenarios.
#include <string>
#include <vector>

#include "content/planets/PlanetParams.h"
#include "content/planets/TerrainParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/terrain/DigChunk.h"

namespace siphon::test {

/// A chunk whose tiles lie in a row along x, 0.4 apart at height 1, all of
/// section 0 with the same dig rate; tiles with soil get a marker.
inline DigChunk* MakeRowChunk(const std::string& name, const std::vector<float>& soil,
                              const std::vector<float>& ore, float rate,
                              Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    auto* chunk = go->AddComponent<DigChunk>();
    const int n = static_cast<int>(soil.size());
    for (int i = 0; i < n; ++i) chunk->baseVertex.push_back(Vec3(0.4f * i, 1.0f, 0.0f));
    chunk->dug = soil;
    chunk->dugOre = ore;
    chunk->dugOre.resize(n, 0.0f);
    chunk->type.assign(n, 0);
    chunk->digPower.assign(n, rate);
    for (int i = 0; i < n; ++i) chunk->vertices.push_back(chunk->TilePosition(i, soil[i]));
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(chunk->baseVertex);
    go->AddComponent<MeshRenderer>(mesh, SoilMaterial());
    chunk->_mesh = mesh;
    chunk->VerPre = MarkerTemplate(0.4f);
    std::vector<int> tiles;
    for (int i = 0; i < n; ++i)
        if (soil[i] > 0.0f) tiles.push_back(i);
    chunk->RestoreMarkers(tiles, std::vector<Quat>(tiles.size(), Identity()));
    return chunk;
}

/// A planet of a few hundred tiles in a handful of chunks.
inline PlanetParams TinyPlanet() {
    PlanetParams p;
    p.planet = 1;
    p.name = "Tiny";
    p.seed = 77;
    p.radius = 14.0f;
    p.soilDepth = 0.5f;
    p.chunkSize = 3.0f;
    p.seams = 1;
    p.extraOres = 3;
    p.digObjects = 1;
    p.cashObjects = 0;
    p.fossils = 0;
    p.clearingFalloff = 1.5f;
    p.stations = {StationSpot{"PlayerStart", 0.0f, 0.0f, 0.8f}};
    return p;
}

}  // namespace siphon::test
