#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/planets/GemModels.h"
#include "content/planets/TerrainParts.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/terrain/DigChunk.h"
#include "game/terrain/DigManager.h"

namespace siphon {
namespace {

std::array<Template, 3> OreKinds(int a, int b, int c) {
    std::array<Template, 3> out;
    int costs[3] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
        GemLook look;
        look.cost = costs[k];
        out[k] = GemTemplate(look);
    }
    return out;
}

// A chunk whose tiles read the maps' pixels (x = i % 4, y = i / 4) of a 4 x 4 map.
DigChunk* MapChunk(const std::string& name, int tiles, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    auto mesh = std::make_shared<Mesh>(name);
    std::vector<Vec3> v, n;
    std::vector<Vec2> uv;
    for (int i = 0; i < tiles; ++i) {
        v.push_back(Vec3(0.4f * (i % 4), 2.0f, 0.4f * (i / 4)));
        n.push_back(glm::normalize(Vec3(0.3f, 1.0f, 0.0f)));
        uv.push_back(Vec2((i % 4 + 0.5f) / 4.0f, (i / 4 + 0.5f) / 4.0f));
    }
    mesh->SetVertices(v);
    mesh->SetNormals(n);
    mesh->SetUV(uv);
    go->AddComponent<MeshRenderer>(mesh, SoilMaterial());
    auto* chunk = go->AddComponent<DigChunk>();
    chunk->VerPre = MarkerTemplate(0.4f);
    return chunk;
}

TEST(TerrainInit, NeighboursStepOverZeroAndStopAtTheBound) {
    Application app(true);
    SoilMap tiny(1, 1);
    // Every name the rule can form around 1:5:-7, plus ones it must never list.
    std::set<std::string> expected;
    for (int x : {-1, 1, 2})
        for (int y : {4, 5, 6})
            for (int z : {-7, -6}) expected.insert(fmt::format("{}:{}:{}", x, y, z));
    for (const std::string& name : expected)
        if (name != "1:5:-7" && name != "2:4:-6") MapChunk(name, 1);
    MapChunk("1:5:-8", 1);
    MapChunk("0:5:-7", 1);
    MapChunk("2:4:-6", 1)->gameObject()->SetActive(false);
    expected.erase("2:4:-6");
    DigChunk* chunk = MapChunk("1:5:-7", 1);

    ASSERT_TRUE(chunk->Init(tiny, tiny, OreKinds(1, 2, 3), {1.0f, 1.0f, 1.0f}));
    std::set<std::string> listed;
    for (const Ref<DigChunk>& c : chunk->NeighbourChunks) listed.insert(c->gameObject()->name);
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(chunk->NeighbourChunks.size(), expected.size());
    EXPECT_TRUE(listed.count("-1:4:-6"));
    EXPECT_TRUE(listed.count("2:6:-6"));
    EXPECT_TRUE(listed.count("1:5:-7"));
}

TEST(TerrainInit, ChunkNamesMustBeThreeWholeNumbers) {
    struct Case {
        const char* name;
        bool ok;
    };
    for (Case c : {Case{"3:-1:2", true}, Case{"+1:1:-7", true}, Case{"3:x:1", false},
                   Case{"1:2", false}, Case{"1:2:3:4", false}, Case{"1::3", false},
                   Case{"1.5:2:3", false}, Case{" 1:2:3", false}, Case{"", false}}) {
        int x, y, z;
        EXPECT_EQ(ParseChunkName(c.name, x, y, z), c.ok) << c.name;
    }
    Application app(true);
    SoilMap tiny(1, 1);
    DigChunk* chunk = MapChunk("3:x:1", 1);
    LogCapture log;
    EXPECT_FALSE(chunk->Init(tiny, tiny, OreKinds(1, 2, 3), {1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(log.Contains("\"3:x:1\""));
}

TEST(TerrainInit, TilesComeFromTheHeightAndSectionMaps) {
    Application app(true);
    SoilMap height(4, 4), sections(4, 4);
    // Soil = 1 - red: tile 0 full, tile 8 just over the ore line, tile 3 bare, tile 4 thin.
    for (int i = 0; i < 16; ++i) height.SetPixel(i % 4, i / 4, Vec3(0.1f));
    height.SetPixel(0, 0, Vec3(0.0f));
    height.SetPixel(3, 0, Vec3(1.0f));
    height.SetPixel(0, 1, Vec3(0.8f));
    height.SetPixel(0, 2, Vec3(0.6f));
    const Vec3 colors[4] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1), Vec3(0.5f, 0.5f, 0)};
    for (int i = 0; i < 16; ++i) sections.SetPixel(i % 4, i / 4, colors[i % 4]);
    GameObject* parent = GameObject::Create("Planet");
    parent->transform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    DigChunk* chunk = MapChunk("1:1:1", 16, &parent->transform());

    ASSERT_TRUE(chunk->Init(height, sections, OreKinds(2, 5, 9), {0.3f, 0.2f, 0.1f}));
    ASSERT_EQ(chunk->tileCount(), 16);
    EXPECT_FLOAT_EQ(chunk->dug[0], 1.0f);
    EXPECT_FLOAT_EQ(chunk->dug[3], 0.0f);
    EXPECT_NEAR(chunk->dug[4], 0.2f, 1.0f / 255);
    EXPECT_NEAR(chunk->dug[8], 0.4f, 1.0f / 255);
    // Ore hides in every eighth tile with more than 0.3 soil, at (i / 13 mod 0.5) + 0.3.
    EXPECT_FLOAT_EQ(chunk->dugOre[0], 0.3f);
    EXPECT_FLOAT_EQ(chunk->dugOre[8], std::fmod(8.0f / 13.0f, 0.5f) + 0.3f);
    for (int i : {1, 2, 4, 5, 15}) EXPECT_EQ(chunk->dugOre[i], 0.0f) << i;
    EXPECT_EQ(chunk->TotalOres, 2);
    EXPECT_EQ(chunk->TotalDigOres, 2);
    EXPECT_EQ(chunk->TotalCast, 2 + 2);  // both ore tiles lie in the red section
    // Section: strongest channel, ties fall to the later one; rate: channels times DigPowers.
    EXPECT_EQ(chunk->type[1], 1);
    EXPECT_EQ(chunk->type[2], 2);
    EXPECT_EQ(chunk->type[7], 1);
    EXPECT_NEAR(chunk->digPower[7], 0.5f * 0.3f + 0.5f * 0.2f, 0.01f);
    EXPECT_FLOAT_EQ(chunk->digPower[6], 0.1f);
    // A bare tile has no marker and keeps zeros.
    EXPECT_FALSE(chunk->VerCol[3]);
    EXPECT_EQ(chunk->digPower[3], 0.0f);
    EXPECT_EQ(chunk->type[3], 0);
    // Markers: named by index, at the chunk's position plus the vertex, up along the normal.
    GameObject* marker = chunk->VerCol[4].Get();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->name, "4");
    EXPECT_EQ(marker->tag, "VerCol");
    EXPECT_EQ(marker->transform().parent()->gameObject()->name, "ColliserSet");
    EXPECT_FALSE(marker->transform().parent()->gameObject()->activeSelf());
    Vec3 expectedAt = chunk->transform().position() + chunk->vertices[4];
    EXPECT_NEAR(glm::distance(marker->transform().position(), expectedAt), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(marker->transform().up(), glm::normalize(Vec3(0.3f, 1.0f, 0.0f))), 1.0f,
                1e-5f);
    // The vertex sits by the tile rule: a fifth of the soil leaves it near the floor.
    EXPECT_NEAR(chunk->vertices[4].y, 2.0f * 0.79f + 0.2f * (2.0f - 2.0f * 0.79f), 0.01f);
}

TEST(TerrainInit, ManagerListsActiveChildrenAndRestoresEntriesByName) {
    Application app(true);
    GameObject* root = GameObject::Create("DigManager");
    DigManager* manager = root->AddComponent<DigManager>();
    EXPECT_EQ(DigManager::Instance(), manager);
    SoilMap height(4, 4), sections(4, 4);
    manager->HeightMap = std::make_shared<SoilMap>(height);
    manager->SectionMap = std::make_shared<SoilMap>(sections);
    manager->Ores = OreKinds(1, 2, 3);
    MapChunk("1:1:1", 4, &root->transform());
    MapChunk("2:1:1", 4, &root->transform())->gameObject()->SetActive(false);
    MapChunk("-1:1:1", 4, &root->transform());
    ASSERT_TRUE(manager->Init());
    ASSERT_EQ(manager->digChunks.size(), 2u);
    EXPECT_EQ(manager->digChunks[1]->gameObject()->name, "-1:1:1");

    std::vector<DigChuckData> saved = manager->Save();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].name, "1:1:1");
    EXPECT_EQ(saved[0].dug, manager->digChunks[0]->dug);
    saved[0].dug.assign(4, 0.5f);
    saved[1].dug.assign(4, 0.25f);
    saved[1].name = "5:5:5";  // a file from another layout: that entry is skipped
    manager->Load(saved);
    EXPECT_FLOAT_EQ(manager->digChunks[0]->dug[2], 0.5f);
    EXPECT_FLOAT_EQ(manager->digChunks[1]->dug[2], 1.0f);
    // A shorter list restores what it has.
    manager->Load({});
    EXPECT_FLOAT_EQ(manager->digChunks[0]->dug[2], 0.5f);
}

}  // namespace
}  // namespace siphon
