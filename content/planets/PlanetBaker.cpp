/*
 * Turns generated planets into files on disk. For each planet a temporary object tree is built and
 * initialised, its chunk results are copied into plain data, and the tree is destroyed again. The
 * catalogue bake then measures the slopes, refuses ground that is too steep, and writes the binary
 * data with its two map images. Errors travel up as a false return with a message, and the first
 * one ends the run.
 */
#include "content/planets/PlanetBaker.h"

#include <fmt/format.h>
#include <stb_image_write.h>

#include <algorithm>
#include <memory>

#include "content/planets/GemModels.h"
#include "content/planets/TerrainParts.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/AtomicFile.h"
#include "game/terrain/DigChunk.h"
#include "game/terrain/DigManager.h"

namespace siphon {
namespace {

// Both the soil and the floor are held to this limit; a slope of exactly 35 still passes.
constexpr float kWalkableSlope = 35.0f;  // deg

// Uses the generator's normals as they are and computes only the bounds; recalculating normals
// here would replace the generated ones.
std::shared_ptr<Mesh> ChunkMesh(const GeneratedChunk& chunk) {
    auto mesh = std::make_shared<Mesh>(chunk.name);
    mesh->SetVertices(chunk.mesh.vertices);
    mesh->SetNormals(chunk.mesh.normals);
    mesh->SetUV(chunk.mesh.uv);
    mesh->SetTriangles(chunk.mesh.triangles);
    mesh->RecalculateBounds();
    return mesh;
}

// Copies one initialised chunk into plain data that outlives the scene. The cell comes from the
// generated chunk, the rest from the live component, so this has to run after the manager's Init
// and before the root is destroyed.
BakedChunk Collect(const DigChunk& chunk, const GeneratedChunk& generated) {
    BakedChunk out;
    out.name = chunk.gameObject()->name;
    out.cell = generated.cell;
    out.height = chunk.Height;
    out.baseVertex = chunk.baseVertex;
    out.normals = chunk._mesh->normals();
    out.uv = chunk._mesh->uv();
    out.triangles = chunk._mesh->triangles();
    out.vertices = chunk.vertices;
    out.dug = chunk.dug;
    out.dugOre = chunk.dugOre;
    out.type = chunk.type;
    out.digPower = chunk.digPower;
    for (int i = 0; i < chunk.tileCount(); ++i) {
        // Tiles without a marker are skipped, so the two lists are sparse but stay parallel: with
        // markers on tiles 1 and 4 only, markerTiles is {1, 4} and markerRotations has two
        // entries. The decoder rejects lists of unequal length.
        if (GameObject* marker = chunk.VerCol[i].Get()) {
            out.markerTiles.push_back(i);
            out.markerRotations.push_back(marker->transform().rotation());
        }
    }
    out.totalCast = chunk.TotalCast;
    out.totalOres = chunk.TotalOres;
    out.totalDigOres = chunk.TotalDigOres;
    // Neighbours are kept by name because references to scene objects mean nothing once the scene
    // is gone. Empty links are dropped.
    for (const Ref<DigChunk>& n : chunk.NeighbourChunks)
        if (n) out.neighbours.push_back(n->gameObject()->name);
    return out;
}

// Callback for stb_image_write, whose context is the output vector. It appends, so the image may
// arrive in several pieces.
void WritePngBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Adds the path to the reason given by the atomic write. The error text is left alone on success.
bool WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                std::string& error) {
    std::string why;
    if (AtomicWriteFile(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), why))
        return true;
    error = fmt::format("cannot write {}: {}", path.string(), why);
    return false;
}

}  // namespace

// Leaves `out` untouched on failure, since the result is gathered in a local and moved over at the
// end. The object tree is destroyed on both paths after Init, so planets baked one after another
// do not pile up in the world.
bool BakePlanet(const GeneratedPlanet& planet, const std::array<GemLook, 13>& gems, PlanetData& out,
                std::string& error) {
    if (!Application::Instance()) {
        error = "baking needs a running application";
        return false;
    }
    const PlanetParams& p = planet.params;
    const std::array<Template, 13> gemTemplates = GemTemplates(gems);
    const Template marker = MarkerTemplate(p.tileSpacing);
    auto material = SoilMaterial();

    GameObject* root = GameObject::Create("DigManager");
    DigManager* manager = nullptr;
    {
        // Everything wakes once the fields are set, as in a loaded scene.
        World::BuildScope scope;
        manager = root->AddComponent<DigManager>();
        manager->HeightMap = std::make_shared<SoilMap>(planet.heightMap);
        manager->SectionMap = std::make_shared<SoilMap>(planet.sectionMap);
        manager->DigPowers = p.digPowers;
        manager->oreSpacing = p.oreSpacing;
        // Templates sit at cost - 1, so an ore cost of 5 takes index 4. The costs must lie in
        // 1..13.
        for (int k = 0; k < 3; ++k) manager->Ores[k] = gemTemplates[p.oreCosts[k] - 1];
        for (const GeneratedChunk& chunk : planet.chunks) {
            GameObject* go = GameObject::Create(chunk.name, &root->transform());
            go->AddComponent<MeshRenderer>(ChunkMesh(chunk), material);
            auto* dig = go->AddComponent<DigChunk>();
            dig->VerPre = marker;
            dig->Height = planet.height;
        }
    }
    std::string failed;
    // Runs after the build scope has closed, when the components are awake with their fields set.
    if (!manager->Init(&failed)) {
        error =
            fmt::format("planet {}: chunk \"{}\" cannot be built (see the log)", p.planet, failed);
        DestroyImmediate(root);
        return false;
    }

    PlanetData data;
    data.planet = p.planet;
    data.name = p.name;
    data.seed = p.seed;
    data.radius = p.radius;
    data.capRadius = planet.capRadius;
    data.tileSpacing = p.tileSpacing;
    data.sectionColors = p.sectionColors;
    data.bareColor = p.bareColor;
    data.rimColor = p.rimColor;
    data.oreCosts = p.oreCosts;
    data.digPowers = p.digPowers;
    data.gems = gems;
    // Pairs chunks by index, which relies on the manager listing its chunks in the order they were
    // created above.
    for (std::size_t k = 0; k < manager->digChunks.size(); ++k)
        data.chunks.push_back(Collect(*manager->digChunks[k], planet.chunks[k]));
    data.ground = planet.ground;
    data.rim = planet.rim;
    data.spots = planet.spots;
    data.looseOres = planet.looseOres;
    DestroyImmediate(root);
    out = std::move(data);
    return true;
}

// An empty map gives an empty byte list instead of a PNG.
std::vector<std::uint8_t> EncodePng(const SoilMap& map) {
    std::vector<std::uint8_t> png;
    if (map.empty()) return png;
    const int w = map.width(), h = map.height();
    std::vector<std::uint8_t> flipped(map.pixels().size());
    // The map's row 0 is the lowest z while a PNG starts at the top, so rows are mirrored: with h
    // = 4, row 0 lands in row 3. Each pixel takes 3 bytes and rows have no padding.
    for (int y = 0; y < h; ++y)
        std::copy_n(map.pixels().begin() + static_cast<std::size_t>(y) * w * 3, w * 3,
                    flipped.begin() + static_cast<std::size_t>(h - 1 - y) * w * 3);
    stbi_write_png_to_func(WritePngBytes, &png, w, h, 3, flipped.data(), w * 3);
    return png;
}

bool WritePlanetFiles(const std::filesystem::path& folder, const GeneratedPlanet& planet,
                      const PlanetData& data, std::string& error) {
    std::error_code ec;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = fmt::format("cannot make {}: {}", folder.string(), ec.message());
        return false;
    }
    // The number is padded to two digits, so planet 3 gives planet03, matching the stem of
    // PlanetFileName.
    const std::string stem = fmt::format("planet{:02}", data.planet);
    // The chain stops at the first failed write. Files written before it stay on disk, so
    // atomicity holds per file and not for the set of three.
    return WriteBytes(folder / PlanetFileName(data.planet), EncodePlanetData(data), error) &&
           WriteBytes(folder / (stem + "_height.png"), EncodePng(planet.heightMap), error) &&
           WriteBytes(folder / (stem + "_sections.png"), EncodePng(planet.sectionMap), error);
}

std::string BakeSummary::Text() const {
    std::string text = "planet name chunks tiles ores value surfaceSlope floorSlope\n";
    for (const Planet& p : planets)
        text += fmt::format("{} {} {} {} {} {} {:.1f} {:.1f}\n", p.planet, p.name, p.chunks,
                            p.tiles, p.ores, p.oreValue, p.surfaceSlope, p.floorSlope);
    return text;
}

bool BakeCatalog(const PlanetCatalog& catalog, const std::filesystem::path& folder, int only,
                 BakeSummary& summary, std::string& error) {
    std::unique_ptr<Application> own;
    // Declared before everything else in the function, the private application is destroyed last,
    // after the planets baked in it.
    if (!Application::Instance()) own = std::make_unique<Application>(true);
    summary = {};
    for (const PlanetParams& params : catalog.planets) {
        if (only > 0 && params.planet != only) continue;
        GeneratedPlanet planet = GeneratePlanet(params);
        PlanetData data;
        if (!BakePlanet(planet, catalog.gems, data, error)) return false;
        BakeSummary::Planet line{params.planet, params.name, 0, 0, 0, 0, 0.0f, 0.0f};
        for (const BakedChunk& c : data.chunks) {
            line.chunks += 1;
            line.tiles += static_cast<int>(c.baseVertex.size());
            line.ores += c.totalOres;
            line.oreValue += c.totalCast;
            // Keeps the steepest value over the planet's chunks, measured on the current vertices
            // and not on the base ones.
            line.surfaceSlope =
                std::max(line.surfaceSlope, MaxSlopeDegrees(c.vertices, c.triangles));
        }
        line.floorSlope = MaxSlopeDegrees(data.ground.vertices, data.ground.triangles);
        // Checked before writing, so a planet that is too steep leaves no new files of its own.
        // Planets earlier in the catalogue have already been written by then.
        if (line.surfaceSlope > kWalkableSlope || line.floorSlope > kWalkableSlope) {
            error = fmt::format(
                "planet {}: slopes of {:.1f} deg (soil) and {:.1f} deg (floor); "
                "at most {} deg stay walkable",
                params.planet, line.surfaceSlope, line.floorSlope, kWalkableSlope);
            return false;
        }
        if (!WritePlanetFiles(folder, planet, data, error)) return false;
        summary.planets.push_back(line);
    }
    // Only a requested number can be missing; a bake of everything with an empty catalogue
    // succeeds and writes just the heading line.
    if (only > 0 && summary.planets.empty()) {
        error = fmt::format("the catalogue has no planet {}", only);
        return false;
    }
    // The summary covers this run alone, so baking a single planet replaces baked.txt with one
    // that lists only that planet.
    std::string text = summary.Text();
    return WriteBytes(folder / "baked.txt", std::vector<std::uint8_t>(text.begin(), text.end()),
                      error);
}

}  // namespace siphon
