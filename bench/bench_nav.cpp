#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace siphon {
namespace {

constexpr float kSize = 50.0f;  // m
constexpr int kQuads = 100;     // per side: 20,000 triangles

// A 50 x 50 m rolling terrain, two triangles a cell; `pit` digs a 2 x 2 m hole at (9, 9),
// inside the first tile.
NavSourceMesh Terrain(bool pit = false) {
    NavSourceMesh mesh;
    for (int j = 0; j <= kQuads; ++j) {
        for (int i = 0; i <= kQuads; ++i) {
            float x = kSize * i / kQuads, z = kSize * j / kQuads;
            float y = 1.5f * std::sin(x * 0.21f) * std::cos(z * 0.17f);
            if (pit && x >= 8 && x <= 10 && z >= 8 && z <= 10) y -= 1.0f;
            mesh.vertices.push_back({x, y, z});
        }
    }
    for (int j = 0; j < kQuads; ++j) {
        for (int i = 0; i < kQuads; ++i) {
            int a = j * (kQuads + 1) + i, b = a + 1, c = a + kQuads + 1, d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, c, d, a, d, b});
        }
    }
    return mesh;
}

// Every tile from scratch, as the first build of a level does.
void BM_NavRebuild(benchmark::State& state) {
    NavSourceMesh terrain = Terrain();
    NavMeshBuildSettings settings;
    NavMeshData data;
    for (auto _ : state) {
        auto report = data.Rebuild(terrain, settings);
        benchmark::DoNotOptimize(report);
    }
    state.counters["triangles"] = terrain.triangleCount();
    state.counters["tiles"] = data.tileCount();
    state.counters["polygons"] = data.polygonCount();
}
BENCHMARK(BM_NavRebuild)->Unit(benchmark::kMillisecond);

// The periodic rebake after one dig: only the tile under the pit is rebuilt.
void BM_NavUpdateAfterDig(benchmark::State& state) {
    NavSourceMesh flat = Terrain(), dug = Terrain(true);
    NavMeshBuildSettings settings;
    NavMeshData data;
    data.Update(flat, settings);
    bool pit = false;
    int built = 0;
    for (auto _ : state) {
        pit = !pit;
        auto report = data.Update(pit ? dug : flat, settings);
        built = report.tilesBuilt;
        benchmark::DoNotOptimize(report);
    }
    state.counters["tilesBuilt"] = built;
}
BENCHMARK(BM_NavUpdateAfterDig)->Unit(benchmark::kMillisecond);

// A worker asking whether a piece on the far side of the terrain is reachable.
void BM_NavCalculatePath(benchmark::State& state) {
    Application app;
    NavSourceMesh terrain = Terrain();
    NavMeshData data;
    data.Update(terrain, NavMeshBuildSettings{});
    NavWorld::Get().AddMesh(&data);
    NavMeshPath path;
    for (auto _ : state) {
        NavMesh::CalculatePath({2, 0, 2}, {48, 0, 47}, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    if (path.status != NavMeshPathStatus::Complete) state.SkipWithError("no complete path");
    state.counters["corners"] = static_cast<double>(path.corners.size());
}
BENCHMARK(BM_NavCalculatePath)->Unit(benchmark::kMicrosecond);

// A planet-like ground of 100 x 100 soil tiles 0.35 m apart, each its own box
// collider; every rebake one tile has sunk a little further.
void BM_NavSurfaceUpdateBoxTiles(benchmark::State& state) {
    Application app;
    app.AddService(std::make_unique<PhysicsWorld>());
    auto* chunk = GameObject::Create("Chunk");
    std::vector<GameObject*> tiles;
    for (int j = 0; j < 100; ++j) {
        for (int i = 0; i < 100; ++i) {
            auto* tile = GameObject::Create("Tile", &chunk->transform());
            tile->transform().SetPosition({i * 0.35f, -0.5f, j * 0.35f});
            tile->AddComponent<BoxCollider>(Vec3(0.35f, 1.0f, 0.35f));
            tiles.push_back(tile);
        }
    }
    auto* surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
    surface->BuildNavMesh();
    int dug = 0;
    for (auto _ : state) {
        Transform& tile = tiles[(dug * 37) % tiles.size()]->transform();
        tile.SetPosition(tile.position() - Vec3(0, 0.05f, 0));
        ++dug;
        surface->UpdateNavMesh();
    }
    state.counters["colliders"] = static_cast<double>(tiles.size());
    state.counters["tilesBuilt"] = surface->lastReport().tilesBuilt;
}
BENCHMARK(BM_NavSurfaceUpdateBoxTiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace siphon
