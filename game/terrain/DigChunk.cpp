/*
 * Turns a chunk's mesh into diggable soil: each vertex is a tile whose soil amount places it
 * between its undug and its dug-out position. Authoring runs Clear and then Init, which fills the
 * per-tile arrays from the two maps; Start later gives the chunk its own mesh and writes positions
 * and colours to it. While the chunk is awake, contacts gather in two queues, and the dig task has
 * ApplyContacts lower the soil, free ore and rewrite the mesh. The per-tile arrays share one index
 * and must keep equal lengths.
 */
#include "game/terrain/DigChunk.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Tags.h"
#include "game/ore/Ore.h"

namespace siphon {
namespace {

// from_chars accepts a minus sign but no plus, so a leading plus is cut off first. Comparing ptr
// with end makes "12a" fail although 12 was read.
bool ParseInt(std::string_view text, int& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

bool ParseChunkName(const std::string& name, int& x, int& y, int& z) {
    std::string_view rest = name;
    int* parts[3] = {&x, &y, &z};
    for (int k = 0; k < 3; ++k) {
        std::size_t colon = rest.find(':');
        // The first two rounds need a colon and the last must have none: "1:-2:3" passes, "1:2"
        // and "1:2:3:4" fail. Numbers read before a failure stay in the outputs.
        if ((k < 2) != (colon != std::string_view::npos)) return false;
        if (!ParseInt(rest.substr(0, colon), *parts[k])) return false;
        rest = k < 2 ? rest.substr(colon + 1) : std::string_view();
    }
    return true;
}

Quat UpToNormal(Vec3 normal) {
    float len = glm::length(normal);
    if (!(len > 1e-6f)) return Identity();
    Vec3 n = normal / len;
    float d = glm::dot(kUp, n);
    // For a normal opposite to up, the cross product vanishes and 1 + d is 0, leaving nothing to
    // normalise, so a half turn is given outright.
    if (d < -0.99999f) return AngleAxis(180.0f, kRight);
    Vec3 axis = glm::cross(kUp, n);
    // 1 + d and the cross product are the cosine and sine of the half angle times a common factor,
    // which normalising removes. A normal at right angles to up ends with w = 0.707, a 90 degree
    // turn.
    return glm::normalize(Quat(1.0f + d, axis.x, axis.y, axis.z));
}

Vec3 DigChunk::TilePosition(int i, float soil) const {
    // A vertex at y = 10 with the default Height bottoms out at 7.9 and stands at 8.95 with half
    // its soil. The clamp holds it at the bottom when a blast leaves a negative amount.
    float t = std::clamp(soil, 0.0f, 1.0f);
    Vec3 b = baseVertex[i];
    Vec3 low = b * Height;
    return low + t * (b - low);
}

void DigChunk::MakeColliderSet() {
    GameObject* set = GameObject::Create("ColliserSet", &transform());
    set->SetActive(false);
    ColliderSet = set;
}

GameObject* DigChunk::MakeMarker(int i, Quat rotation) {
    GameObject* marker = VerPre.Instantiate(&ColliderSet->transform(),
                                            transform().position() + vertices[i], rotation);
    if (marker) marker->name = std::to_string(i);
    return marker;
}

bool DigChunk::Init(const SoilMap& tex, const SoilMap& tex2, const std::array<Template, 3>& Ores,
                    const std::array<float, 3>& DigPowers, int oreSpacing) {
    const std::string& chunkName = gameObject()->name;
    int X = 0, Y = 0, Z = 0;
    if (!ParseChunkName(chunkName, X, Y, Z)) {
        Log::Error("Chunk \"{}\" is not named x:y:z with three whole numbers", chunkName);
        return false;
    }
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer || !renderer->mesh) {
        Log::Error("Chunk \"{}\" has no mesh to take its tiles from", chunkName);
        return false;
    }
    // Init reads this mesh but does not write to it: moved vertices stay in the chunk's arrays
    // until Start, and baseVertex keeps the undug shape.
    _mesh = renderer->mesh;
    vertices = _mesh->vertices();
    baseVertex = vertices;
    const std::vector<Vec3>& normals = _mesh->normals();
    const std::vector<Vec2>& uv = _mesh->uv();
    const int n = tileCount();
    if (static_cast<int>(uv.size()) != n) {
        Log::Error("Chunk \"{}\" has {} texture coordinates for {} tiles", chunkName, uv.size(), n);
        return false;
    }
    dug.assign(n, 0.0f);
    dugOre.assign(n, 0.0f);
    digPower.assign(n, 0.0f);
    VerCol.assign(n, Ref<GameObject>());
    type.assign(n, 0);
    MakeColliderSet();
    std::array<int, 3> costs{};
    for (int k = 0; k < 3; ++k) costs[k] = Ore::CostOf(Ores[k]);

    // Neighbours in the 3 x 3 x 3 block; on a sphere stepping over 0 lands on the other side.
    int own[3] = {X, Y, Z};
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dz = -1; dz <= 1; ++dz) {
                int step[3] = {dx, dy, dz}, at[3];
                bool skip = false;
                for (int a = 0; a < 3; ++a) {
                    at[a] = own[a] + step[a];
                    // No axis has a chunk 0 on a sphere: from 1, a step of -1 reaches 0 and
                    // becomes -1; from -1, a step of 1 becomes 1.
                    if (isSphere && at[a] == 0) at[a] = step[a];
                    skip = skip || at[a] == -MaxChunck || at[a] == MaxChunck;
                }
                if (skip) continue;
                std::string name = fmt::format("{}:{}:{}", at[0], at[1], at[2]);
                GameObject* found = GameObject::Find(name);
                if (!found || !found->activeInHierarchy()) continue;
                if (auto* chunk = found->GetComponent<DigChunk>())
                    NeighbourChunks.emplace_back(chunk);
            }
        }
    }

    int costSum = 0, count = 0;
    for (int i = 0; i < n; ++i) {
        int px = static_cast<int>(uv[i].x * tex.width());
        int py = static_cast<int>(uv[i].y * tex.height());
        dug[i] = 1.0f - tex.GetPixel(px, py).r;
        vertices[i] = TilePosition(i, dug[i]);
        if (dug[i] <= 0.0f) continue;
        Vec3 normal = i < static_cast<int>(normals.size()) ? normals[i] : kUp;
        VerCol[i] = MakeMarker(i, UpToNormal(normal));
        Vec3 c = tex2.GetPixel(static_cast<int>(uv[i].x * tex2.width()),
                               static_cast<int>(uv[i].y * tex2.height()));
        type[i] = c.r > c.g && c.r > c.b ? 0 : (c.g > c.b ? 1 : 2);
        if (dug[i] > 0.3f && i % std::max(oreSpacing, 1) == 0) {
            // The threshold depends on the index alone, so a rebuild gives the same one, between
            // 0.3 and 0.8. Tile 8 gets 8 / 13 = 0.615, less 0.5, plus 0.3 = 0.415. A tile that
            // starts below its threshold frees its piece the first time it is dug.
            dugOre[i] = std::fmod(static_cast<float>(i) / 13.0f, 0.5f) + 0.3f;
            costSum += costs[type[i]];
            count += 1;
        } else {
            dugOre[i] = 0.0f;
        }
        // Blended by channel, not by the chosen kind: a (0.5, 0.5, 0) pixel with powers 0.02 and
        // 0.04 gives 0.03.
        digPower[i] = c.r * DigPowers[0] + c.g * DigPowers[1] + c.b * DigPowers[2];
    }
    TotalCast += costSum;
    TotalOres += count;
    TotalDigOres += count;
    return true;
}

void DigChunk::RestoreMarkers(const std::vector<int>& tiles, const std::vector<Quat>& rotations) {
    if (ColliderSet) DestroyImmediate(ColliderSet.Get());
    VerCol.assign(tileCount(), Ref<GameObject>());
    MakeColliderSet();
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        int i = tiles[k];
        if (i < 0 || i >= tileCount()) continue;
        VerCol[i] = MakeMarker(i, k < rotations.size() ? rotations[k] : Identity());
    }
}

// The loop relies on DestroyImmediate lowering childCount before the next check; a removal put off
// until later would keep it from ending.
void DigChunk::Clear() {
    TotalCast = 0;
    TotalOres = 0;
    TotalDigOres = 0;
    NeighbourChunks.clear();
    while (transform().childCount() > 0) DestroyImmediate(transform().GetChild(0)->gameObject());
}

void DigChunk::Start() {
    if (ITerrainLevel* owner = level.Get()) owner->AddChunkOre(TotalCast, TotalOres, TotalDigOres);
    if (_mesh) {
        // The clone must come before the first WriteMesh, or other users of the same mesh would
        // take on this chunk's holes.
        _mesh = _mesh->Clone();
        _mesh->MarkDynamic();
        if (auto* renderer = GetComponent<MeshRenderer>()) renderer->mesh = _mesh;
    }
    colors_.resize(tileCount());
    for (int i = 0; i < tileCount(); ++i) colors_[i] = TileColor(i);
    WriteMesh(true);
}

Vec4 SoilColor(const SoilPalette& palette, float soil, int section) {
    if (soil <= 0.0f) return palette.bare;
    const Vec4& full = palette.sections[std::clamp(section, 0, 2)];
    // Soil that is left keeps at least 35% of its section's colour, so a thin layer stands out
    // from the floor. Half soil gives 0.35 + 0.325 = 0.675.
    return glm::mix(palette.bare, full, 0.35f + 0.65f * std::min(soil, 1.0f));
}

void DigChunk::WriteMesh(bool bounds) {
    if (!_mesh) return;
    _mesh->SetVertices(vertices);
    if (colors_.size() == vertices.size()) _mesh->SetColors(colors_);
    if (bounds) _mesh->RecalculateBounds();
}

// The flags give a tile one place per list however often it is touched between passes, so extra
// contacts do not dig faster. Vacuum and blast have separate flags, so one pass can apply both to
// the same tile.
void DigChunk::Enqueue(std::vector<int>& list, std::vector<std::uint8_t>& queued, int index,
                       const char* what) {
    if (index < 0 || index >= UsableTiles()) {
        Log::Warn("Chunk {}: {} for tile {} of {} ignored", gameObject()->name, what, index,
                  tileCount());
        return;
    }
    Cleaned = false;
    if (queued.size() != vertices.size()) queued.assign(vertices.size(), 0);
    if (queued[index]) return;
    queued[index] = 1;
    list.push_back(index);
}

void DigChunk::AddToClean(int _index) {
    Enqueue(toClean, queued_, _index, "vacuum contact");
}

void DigChunk::AddToClean2(int _index) {
    Enqueue(toClean2, queued2_, _index, "blast contact");
}

void DigChunk::ActivateChunk() {
    if (ColliderSet) ColliderSet->SetActive(true);
    Active = true;
    StartCoroutine(Cleaner());
}

// The dig task is not stopped here: if the flag is still off when it next wakes, it refreshes the
// mesh bounds and ends. Contacts still queued then wait for the first pass after the chunk is
// activated again.
void DigChunk::DeactivateChunck() {
    if (ColliderSet) ColliderSet->SetActive(false);
    Active = false;
}

// Needs a tile below UsableTiles and colors_ sized to the vertices, as ApplyContacts arranges.
// With a threshold of 0.415, d = 0.4 frees the piece, and zeroing the threshold keeps it from
// coming twice.
void DigChunk::UpdateTile(int tile, float d) {
    GameObject* marker = VerCol[tile].Get();
    if (marker && marker->destroyed()) marker = nullptr;
    if (dugOre[tile] != 0.0f && d < dugOre[tile]) {
        // The piece appears where the marker stood before it sinks.
        Vec3 at = marker ? marker->transform().position() : transform().position() + vertices[tile];
        OreFreed.Invoke(type[tile], at);
        dugOre[tile] = 0.0f;
    }
    vertices[tile] = TilePosition(tile, d);
    if (marker) {
        marker->transform().SetPosition(transform().position() + vertices[tile]);
        if (d <= 0.0f) Destroy(marker);
    }
    dug[tile] = d;
    colors_[tile] = TileColor(tile);
}

int DigChunk::UsableTiles() const {
    std::size_t n = std::min({vertices.size(), baseVertex.size(), dug.size(), dugOre.size(),
                              type.size(), digPower.size(), VerCol.size()});
    return static_cast<int>(n);
}

void DigChunk::ApplyContacts() {
    Cleaned = true;
    const int usable = UsableTiles();
    bool isOn[3] = {false, false, false};
    // Without a level (authoring, tests) the vacuum digs at power 1.
    const ITerrainLevel* owner = level.Get();
    const float power = owner ? owner->VacuumPower() : 1.0f;
    if (colors_.size() != vertices.size()) colors_.assign(vertices.size(), palette.bare);
    // By index: a piece freed mid-pass must not invalidate the walk.
    for (std::size_t k = 0; k < toClean.size(); ++k) {
        int tile = toClean[k];
        if (tile < 0 || tile >= usable) continue;
        float d = dug[tile];
        if (d <= 0.0f) continue;
        isOn[std::clamp(type[tile], 0, 2)] = true;
        d -= power * digPower[tile];
        // The last thin layer goes at once: 0.24 less 0.1 is 0.14, which becomes 0 and removes the
        // marker.
        if (d < kSnap) d = 0.0f;
        UpdateTile(tile, d);
    }
    for (std::size_t k = 0; k < toClean2.size(); ++k) {
        int tile = toClean2[k];
        if (tile < 0 || tile >= usable) continue;
        float d = dug[tile];
        if (d <= 0.0f) continue;
        // Works on what the vacuum loop left. At power 1 a digPower of 0.02 takes 2.0, so d can
        // fall below 0, which counts as dug out. isOn stays untouched because it reports vacuum
        // digging.
        d -= power * kBlastFactor * digPower[tile];
        UpdateTile(tile, d);
    }
    // Flags and lists are emptied together; a flag left set would keep its tile from being queued
    // again.
    std::fill(queued_.begin(), queued_.end(), 0);
    std::fill(queued2_.begin(), queued2_.end(), 0);
    toClean.clear();
    toClean2.clear();
    // Sent even when all three are false, so a listener learns that a section is no longer being
    // dug.
    SectionsDug.Invoke({isOn[0], isOn[1], isOn[2]});
    WriteMesh(false);
}

// Dig speed follows from the pass interval: at digPower 0.02 and power 1, a full tile under
// constant contact drops below kSnap after 43 passes, about 2.15 s.
Task DigChunk::Cleaner() {
    while (true) {
        if (!Active) {
            if (_mesh) _mesh->RecalculateBounds();
            co_return;
        }
        if (Cleaned) {
            co_await WaitForSeconds(kPassInterval);
            continue;
        }
        ApplyContacts();
        co_await WaitForSeconds(kPassInterval);
    }
}

void DigChunk::LoadDig(const std::vector<float>& _dug, const std::vector<float>& _digOre) {
    const std::size_t n = vertices.size();
    if (_dug.size() != n || _digOre.size() != n || UsableTiles() != tileCount()) {
        Log::Error("Chunk {}: saved arrays hold {} and {} tiles, the chunk has {}; left as it is",
                   gameObject()->name, _dug.size(), _digOre.size(), n);
        return;
    }
    auto finite = [](float v) { return std::isfinite(v); };
    if (!std::all_of(_dug.begin(), _dug.end(), finite) ||
        !std::all_of(_digOre.begin(), _digOre.end(), finite)) {
        Log::Error("Chunk {}: saved arrays hold numbers that are not finite; left as it is",
                   gameObject()->name);
        return;
    }
    // Both arrays have passed every check before anything is written, so a rejected save changes
    // nothing. Soil is set without UpdateTile, so loading frees no ore.
    dug = _dug;
    dugOre = _digOre;
    if (colors_.size() != n) colors_.assign(n, palette.bare);
    for (std::size_t i = 0; i < dug.size(); ++i) {
        int tile = static_cast<int>(i);
        vertices[i] = TilePosition(tile, dug[i]);
        colors_[i] = TileColor(tile);
        GameObject* marker = i < VerCol.size() ? VerCol[i].Get() : nullptr;
        if (!marker || marker->destroyed()) continue;
        marker->transform().SetPosition(transform().position() + vertices[i]);
        if (dug[i] <= 0.0f) Destroy(marker);
    }
    WriteMesh(true);
}

// The true marks the moment of entering; OnTriggerStay repeats the call with false while the
// player remains.
void DigChunk::OnTriggerEnter(Collider* other) {
    ITerrainLevel* owner = level.Get();
    if (owner && IsPlayer(other)) owner->PlayerInChunk(*this, true);
}

void DigChunk::OnTriggerStay(Collider* other) {
    ITerrainLevel* owner = level.Get();
    if (owner && IsPlayer(other)) owner->PlayerInChunk(*this, false);
}

void DigChunk::OnTriggerExit(Collider* other) {
    ITerrainLevel* owner = level.Get();
    if (owner && IsPlayer(other)) owner->PlayerLeftChunk(*this);
}

}  // namespace siphon
