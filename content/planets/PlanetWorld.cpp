/*
 * Turns baked planet data into templates and scene objects. AddPlanetWorld loads the data,
 * MakePlanetWorld wraps it in templates, and InstallPlanetWorld hands those to the level and its
 * gem pool and builds the static ground at once. The terrain and the loose ore come later, when
 * their templates are instantiated; BuildTerrain then creates the chunks and links them to their
 * neighbours. The template lambdas hold the data by shared pointer, so it lives at least as long
 * as they do.
 */
#include "content/planets/PlanetWorld.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/planets/GemModels.h"
#include "content/planets/RimWall.h"
#include "content/planets/TerrainParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"
#include "game/levels/ChunkManager.h"
#include "game/ore/GemPool.h"
#include "game/terrain/DigChunk.h"
#include "game/terrain/DigManager.h"

namespace siphon {
namespace {

// As the bake left the chunk, so that it looks right before its first frame.
std::shared_ptr<Mesh> SharedChunkMesh(const BakedChunk& c, const SoilPalette& palette) {
    auto mesh = std::make_shared<Mesh>(c.name);
    // One colour per entry of `dug`, with `type` read at the same index, so the baked arrays must
    // run in step with the vertices.
    std::vector<Vec4> colors;
    for (std::size_t i = 0; i < c.dug.size(); ++i)
        colors.push_back(SoilColor(palette, c.dug[i], c.type[i]));
    mesh->SetVertices(c.vertices);
    mesh->SetColors(colors);
    mesh->SetNormals(c.normals);
    mesh->SetUV(c.uv);
    mesh->SetTriangles(c.triangles);
    mesh->RecalculateBounds();
    return mesh;
}

// The baked indices are unsigned while the collider is given ints; the copy keeps their order and
// with it the winding.
std::vector<int> Indices(const std::vector<std::uint32_t>& triangles) {
    return std::vector<int>(triangles.begin(), triangles.end());
}

// A low sphere for the planet below the cap; the cap and floor hide its top.
std::shared_ptr<Mesh> PlanetBodyMesh(float radius) {
    // Thirteen rows of 24 vertices, 312 in all, run from the pole at +y to the one at -y. The
    // first and last rows gather at a single point, so one triangle of each quad beside a pole has
    // practically no area.
    constexpr int kRings = 12, kSegments = 24;
    std::vector<Vec3> v;
    std::vector<std::uint32_t> t;
    for (int r = 0; r <= kRings; ++r) {
        float polar = 3.14159265f * r / kRings;
        for (int s = 0; s < kSegments; ++s) {
            float a = 6.2831853f * s / kSegments;
            v.push_back(radius * Vec3(std::sin(polar) * std::cos(a), std::cos(polar),
                                      std::sin(polar) * std::sin(a)));
        }
    }
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            // The modulo closes the ring by reusing its first vertex: for r = 0 and s = 23 the
            // corners are a = 23, b = 0, c = 47 and d = 24. Both triangles wind so that their
            // right-hand normal points away from the centre; swapping two indices would turn the
            // face inwards.
            std::uint32_t a = r * kSegments + s, b = r * kSegments + (s + 1) % kSegments;
            std::uint32_t c = a + kSegments, d = b + kSegments;
            t.insert(t.end(), {a, b, d, a, d, c});
        }
    }
    auto mesh = std::make_shared<Mesh>("PlanetBody");
    mesh->SetVertices(v);
    mesh->SetTriangles(t);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// Works in two passes, because a chunk may name a neighbour that comes later in the list. `meshes`
// must hold one mesh per chunk in the same order. The renderer and the DigChunk get the same mesh
// object, so a change the chunk makes to it is what gets drawn.
void BuildTerrain(GameObject& root, const PlanetData& data,
                  const std::vector<std::shared_ptr<Mesh>>& meshes,
                  const std::shared_ptr<Material>& material, const Template& marker) {
    auto* manager = root.AddComponent<DigManager>();
    SoilPalette palette{data.sectionColors, data.bareColor};
    std::map<std::string, DigChunk*> byName;
    for (std::size_t k = 0; k < data.chunks.size(); ++k) {
        const BakedChunk& c = data.chunks[k];
        GameObject* go = GameObject::Create(c.name, &root.transform());
        go->AddComponent<MeshRenderer>(meshes[k], material);
        // The extents are half sizes, hence the doubling.
        auto* trigger = go->AddComponent<BoxCollider>(c.cell.extents * 2.0f, c.cell.center);
        trigger->SetIsTrigger(true);
        go->layer = Layers::kChunkTrigger;
        auto* chunk = go->AddComponent<DigChunk>();
        chunk->_mesh = meshes[k];
        chunk->VerPre = marker;
        chunk->Height = c.height;
        chunk->baseVertex = c.baseVertex;
        chunk->vertices = c.vertices;
        chunk->dug = c.dug;
        chunk->dugOre = c.dugOre;
        chunk->type = c.type;
        chunk->digPower = c.digPower;
        chunk->TotalCast = c.totalCast;
        chunk->TotalOres = c.totalOres;
        chunk->TotalDigOres = c.totalDigOres;
        chunk->palette = palette;
        // Comes last, after the marker template and the tile arrays have been set.
        chunk->RestoreMarkers(c.markerTiles, c.markerRotations);
        // Chunks are appended in data order, which lets the second pass find chunk k at
        // digChunks[k].
        manager->digChunks.emplace_back(chunk);
        byName[c.name] = chunk;
    }
    // Links by name; a neighbour name that matches no chunk is left out silently.
    for (std::size_t k = 0; k < data.chunks.size(); ++k) {
        DigChunk* chunk = manager->digChunks[k].Get();
        for (const std::string& name : data.chunks[k].neighbours)
            if (auto it = byName.find(name); it != byName.end())
                chunk->NeighbourChunks.emplace_back(it->second);
    }
}

}  // namespace

// Only switches pairs off and never back on, so layers that are not named here keep their current
// setting.
void ApplyLayerMatrix() {
    Physics::IgnoreLayerCollision(Layers::kOre, Layers::kOre);
    Physics::IgnoreLayerCollision(Layers::kTiles, Layers::kTiles);
    Physics::IgnoreLayerCollision(Layers::kTiles, Layers::kGround);
    // Chunk triggers and the rim fence are left to meet the player alone. The loop also covers
    // each of these layers against itself.
    for (int layer = 0; layer < 32; ++layer)
        if (layer != Layers::kPlayer) {
            Physics::IgnoreLayerCollision(Layers::kChunkTrigger, layer);
            Physics::IgnoreLayerCollision(Layers::kRimFence, layer);
        }
    // Of all layers, workers keep only kDefault.
    for (int layer = 0; layer < 32; ++layer)
        if (layer != Layers::kDefault) Physics::IgnoreLayerCollision(Layers::kWorker, layer);
}

// Chunk meshes, material and marker are made once here and captured by the terrain template, so
// each terrain made from it shares them.
PlanetWorld MakePlanetWorld(std::shared_ptr<const PlanetData> data) {
    PlanetWorld world;
    world.data = data;
    world.GemBases = GemTemplates(data->gems);
    // Costs start at 1 and the array at 0: an ore kind of cost 4 takes GemBases[3]. A cost outside
    // 1..13 would read past the array.
    for (int k = 0; k < 4; ++k) world.Ores[k] = world.GemBases[data->oreCosts[k] - 1];

    std::vector<std::shared_ptr<Mesh>> meshes;
    const SoilPalette palette{data->sectionColors, data->bareColor};
    for (const BakedChunk& c : data->chunks) meshes.push_back(SharedChunkMesh(c, palette));
    auto material = SoilMaterial();
    Template marker = MarkerTemplate(data->tileSpacing);
    world.Terrain = Template("Terrain", [data, meshes, material, marker](GameObject& root) {
        BuildTerrain(root, *data, meshes, material, marker);
        Log::Debug("Terrain of planet {} made", data->planet);
    });
    // A local copy lets the lambda own the templates instead of pointing into `world`, which is
    // returned.
    auto gems = world.GemBases;
    world.ExtraOres = Template("ExtraOres", [data, gems](GameObject& root) {
        for (const LooseOre& ore : data->looseOres)
            gems[ore.cost - 1].Instantiate(&root.transform(), ore.position, Identity());
    });
    return world;
}

// Creates a new root on each call, so calling it twice in a scene leaves two grounds. The floor
// gets a collider but no renderer.
GameObject* BuildPlanetGround(const PlanetData& data) {
    GameObject* root = GameObject::Create("PlanetGround");
    GameObject* floor = GameObject::Create("Ground", &root->transform());
    floor->tag = Tags::kGround;
    floor->layer = Layers::kGround;
    floor->AddComponent<MeshCollider>(data.ground.vertices, Indices(data.ground.triangles));

    GameObject* rim = GameObject::Create("Rim", &root->transform());
    rim->tag = Tags::kGround;
    rim->layer = Layers::kGround;
    // The lip is drawn from its mesh but collides as solid boxes, with an unseen
    // fence over it that keeps the player from climbing out.
    GameObject* fence = GameObject::Create("RimFence", &root->transform());
    fence->layer = Layers::kRimFence;
    // AddRimWall copies tag and layer from `rim` and `fence` to the boxes, so both must be set
    // before this call.
    AddRimWall(*rim, data.rim, *fence);
    auto rimMesh = std::make_shared<Mesh>("Rim");
    rimMesh->SetVertices(data.rim.vertices);
    rimMesh->SetTriangles(data.rim.triangles);
    rimMesh->RecalculateNormals();
    rimMesh->RecalculateBounds();
    rim->AddComponent<MeshRenderer>(rimMesh, std::make_shared<Material>("Rim", data.rimColor));

    // The body sits below the deepest floor so that it never shows through the cap.
    float lowest = data.radius;
    // Finds the floor vertex nearest the planet's centre, which is the origin. If that is 28.6 m
    // away, the body gets a radius of 28.3 m.
    for (const Vec3& v : data.ground.vertices) lowest = std::min(lowest, glm::length(v));
    GameObject* body = GameObject::Create("PlanetBody", &root->transform());
    body->AddComponent<MeshRenderer>(
        PlanetBodyMesh(lowest - 0.3f),
        std::make_shared<Material>("PlanetBody", Vec4(Vec3(data.rimColor) * 0.8f, 1.0f)));
    return root;
}

// Replaces the level's templates but keeps an existing ore parent and gem pool.
void InstallPlanetWorld(const PlanetWorld& world, ChunkManager& level) {
    ApplyLayerMatrix();
    level.Terrain = world.Terrain;
    level.ExtraOres = world.ExtraOres;
    level.Ores = world.Ores;
    if (!level.OresSet) level.OresSet = GameObject::Create("OresSet");
    GemPool* pool = level.gemPool.Get();
    if (!pool) {
        pool = GameObject::Create("GemPool")->AddComponent<GemPool>();
        level.gemPool = pool;
    }
    pool->GemBases = world.GemBases;
    // The pool and the level must share one ore parent, so this follows the creation of OresSet
    // above.
    pool->OresSet = level.OresSet;
    BuildPlanetGround(*world.data);
}

// When loading fails, it returns before anything is installed: the level's templates and the layer
// matrix stay as they were.
std::shared_ptr<const PlanetData> AddPlanetWorld(int planet, ChunkManager& level) {
    auto data = std::make_shared<PlanetData>();
    if (!LoadPlanetData(planet, *data)) {
        Log::Error("Planet {} goes on without terrain", planet);
        return nullptr;
    }
    InstallPlanetWorld(MakePlanetWorld(data), level);
    Log::Info("Planet {} ({}): {} chunks, {} tiles, {} buried pieces", planet, data->name,
              data->chunks.size(), data->TileCount(), data->OreCount());
    return data;
}

}  // namespace siphon
