#pragma once
// Triangle soups for navigation tests: floors, boxes and a planet dome, plus a
// headless app with one mesh registered in its navigation world.
#include <cmath>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavSourceMesh.h"
#include "engine/nav/NavWorld.h"

namespace siphon::test {

/// A flat rectangle at height y, facing up.
inline void AddFloor(NavSourceMesh& mesh, float x0, float z0, float x1, float z1, float y = 0.0f) {
    std::vector<Vec3> v = {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}};
    mesh.Append(v, {0, 1, 2, 0, 2, 3});
}

/// A closed box; `inward` winds it the wrong way round, as a careless exporter would.
inline void AddBox(NavSourceMesh& mesh, Vec3 lo, Vec3 hi, bool inward = false) {
    std::vector<Vec3> v;
    for (int i = 0; i < 8; ++i)
        v.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    // Faces wound outwards: (b - a) x (c - a) points out of the box.
    std::vector<int> idx = {0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5, 0, 1, 5, 0, 5, 4,
                            2, 6, 7, 2, 7, 3, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6};
    if (inward)
        for (size_t t = 0; t < idx.size(); t += 3) std::swap(idx[t + 1], idx[t + 2]);
    mesh.AppendOriented(v, idx);
}

/// The upper cap of a sphere around the origin, down to `capDegrees` from the top.
inline void AddDome(NavSourceMesh& mesh, float radius, float capDegrees, int rings = 24,
                    int segments = 48) {
    std::vector<Vec3> v;
    std::vector<int> idx;
    for (int r = 0; r <= rings; ++r) {
        float polar = capDegrees * kDeg2Rad * r / rings;
        for (int s = 0; s < segments; ++s) {
            float azimuth = 2.0f * 3.14159265f * s / segments;
            v.push_back({radius * std::sin(polar) * std::cos(azimuth), radius * std::cos(polar),
                         radius * std::sin(polar) * std::sin(azimuth)});
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            int a = r * segments + s, b = r * segments + (s + 1) % segments;
            int c = a + segments, d = b + segments;
            idx.insert(idx.end(), {a, b, d, a, d, c});
        }
    }
    mesh.AppendOriented(v, idx);
}

/// A square heightfield-like terrain of `quads` x `quads` cells from (0, 0) to
/// (size, size), two triangles a cell, heights from `height(x, z)`.
template <class HeightFn>
void AddTerrain(NavSourceMesh& mesh, float size, int quads, HeightFn height) {
    std::vector<Vec3> v;
    std::vector<int> idx;
    for (int j = 0; j <= quads; ++j)
        for (int i = 0; i <= quads; ++i) {
            float x = size * i / quads, z = size * j / quads;
            v.push_back({x, height(x, z), z});
        }
    for (int j = 0; j < quads; ++j)
        for (int i = 0; i < quads; ++i) {
            int a = j * (quads + 1) + i, b = a + 1, c = a + quads + 1, d = c + 1;
            idx.insert(idx.end(), {a, c, d, a, d, b});
        }
    mesh.Append(v, idx);
}

/// A headless app whose navigation world holds one mesh built from `source`.
struct NavFixture {
    Application app;
    NavMeshData data;
    NavSourceMesh source;
    NavMeshBuildSettings settings;

    NavMeshData::UpdateReport Build() {
        auto report = data.Update(source, settings);
        NavWorld::Get().AddMesh(&data);
        return report;
    }
};

/// Distance across the ground, leaving out height.
inline float FlatDistance(Vec3 a, Vec3 b) {
    return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z));
}

inline float PathLength(const std::vector<Vec3>& corners) {
    float length = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

}  // namespace siphon::test
