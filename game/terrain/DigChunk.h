#pragma once
// One chunk of a planet's soil. Every vertex of its mesh is a tile with a soil
// amount; digging lowers the amount and pulls the vertex down, and a tile whose
// soil falls below its ore threshold frees an ore piece. Tiles that still hold
// soil have a marker (tagged "VerCol", named by the tile's index) under the
// chunk's "ColliserSet"; diggers find the chunk and the tile through it.
// Only awake chunks show their markers and run the dig task, which applies
// the contacts queued since its last pass every 0.05 s. A chunk tells what it
// did through two signals (a piece freed, the sections a pass dug) and asks
// its level for the vacuum's power through a link; the level state sets both
// up when it makes the terrain.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Signal.h"
#include "game/core/Link.h"
#include "game/terrain/SoilMap.h"
#include "game/terrain/TerrainLevel.h"

namespace siphon {

class GameObject;

/// Vertex colours of a chunk: one per section, and the bare floor.
struct SoilPalette {
    std::array<Vec4, 3> sections{Vec4(0.8f, 0.6f, 0.35f, 1.0f), Vec4(0.55f, 0.7f, 0.35f, 1.0f),
                                 Vec4(0.35f, 0.55f, 0.8f, 1.0f)};
    Vec4 bare{0.4f, 0.3f, 0.2f, 1.0f};
};

/// A tile's vertex colour: its section's, darkening towards the floor's as it is dug.
Vec4 SoilColor(const SoilPalette& palette, float soil, int section);

class DigChunk : public Behaviour {
  public:
    static constexpr float kPassInterval = 0.05f;  ///< s between dig passes
    static constexpr float kSnap = 0.15f;          ///< vacuum-dug soil below this is gone
    static constexpr float kBlastFactor = 100.0f;  ///< a blast digs this many times harder
    static constexpr int kOreSpacing = 8;  ///< untuned: every 8th tile with enough soil buries a piece

    std::shared_ptr<Mesh> _mesh;          ///< the tiles' mesh; the chunk's own copy once it runs
    Template VerPre;                      ///< the tile marker: a collider tagged "VerCol"
    std::vector<Vec3> vertices;           ///< current local vertex positions
    std::vector<Ref<GameObject>> VerCol;  ///< each tile's marker; empty once dug out
    std::vector<float> dug;               ///< soil per tile: 1 full, 0 or less dug out
    std::vector<float> dugOre;            ///< soil level that frees the tile's ore; 0 = none left
    std::vector<int> type;                ///< section kind 0..2: the ore kind and effect channel
    std::vector<int> toClean;             ///< tiles the vacuum touched since the last pass
    std::vector<int> toClean2;            ///< tiles a blast touched since the last pass
    std::vector<float> digPower;          ///< soil removed per pass per unit of vacuum power
    Vec3 Height{1.0f, 0.79f, 1.0f};       ///< dug-out position over undug position, per axis
    bool Cleaned = true;                  ///< no contacts pending
    bool loaded = false;                  ///< kept by the level state while it holds the chunk
    Ref<GameObject> ColliderSet;          ///< parent of the markers, shown while awake
    std::vector<Ref<DigChunk>> NeighbourChunks;  ///< itself and its neighbours
    std::vector<Vec3> baseVertex;                ///< undug local vertex positions
    int TotalCast = 0;
    int TotalOres = 0;
    int TotalDigOres = 0;
    SoilPalette palette;
    Link<ITerrainLevel> level;  ///< the level it belongs to; empty while authoring
    /// A tile's soil fell below its ore threshold: the tile's kind and where its marker stood.
    Signal<int, Vec3> OreFreed;
    /// After every pass: which section kinds it dug, for the vacuum's collect effects.
    Signal<std::array<bool, 3>> SectionsDug;

    /// Builds the tile arrays, markers, neighbours and totals from the height
    /// map (red = soil gone) and the section map. Authoring only. False, with
    /// an error naming the chunk, when the chunk's name is not three integers
    /// separated by ':' or the chunk has no mesh.
    /// Every `oreSpacing`-th tile with enough soil buries a piece.
    bool Init(const SoilMap& tex, const SoilMap& tex2, const std::array<Template, 3>& Ores,
              const std::array<float, 3>& DigPowers, int oreSpacing = kOreSpacing);
    /// Removes every child (the markers with them) and the totals and neighbours.
    void Clear();
    /// Replaces the soil and ore arrays (from the save file). Markers of
    /// dug-out tiles go; none are made. Arrays of the wrong length are logged
    /// and ignored.
    void LoadDig(const std::vector<float>& _dug, const std::vector<float>& _digOre);
    std::vector<float>& DugInfo() { return dug; }
    std::vector<float>& DigOreInfo() { return dugOre; }
    void AddToClean(int _index);
    void AddToClean2(int _index);
    void ActivateChunk();
    void DeactivateChunck();
    /// One dig pass: applies the contacts queued since the last one. The dig
    /// task runs it every 0.05 s while there are any.
    void ApplyContacts();
    bool IsActive() const { return Active; }

    /// Rebuilds "ColliserSet" (hidden) with a marker for each listed tile, as
    /// Init left them: for a chunk that starts from baked data.
    void RestoreMarkers(const std::vector<int>& tiles, const std::vector<Quat>& rotations);
    /// Where the tile rule puts tile i at soil amount `soil`.
    Vec3 TilePosition(int i, float soil) const;
    int tileCount() const { return static_cast<int>(vertices.size()); }

    void Start() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

  private:
    static constexpr int MaxChunck = 8;
    static constexpr bool isSphere = true;

    Task Cleaner();
    /// Tiles that every per-tile array covers; contacts beyond are ignored.
    int UsableTiles() const;
    void Enqueue(std::vector<int>& list, std::vector<std::uint8_t>& queued, int index,
                 const char* what);
    void UpdateTile(int tile, float d);
    GameObject* MakeMarker(int i, Quat rotation);
    void MakeColliderSet();
    void WriteMesh(bool bounds);
    Vec4 TileColor(int i) const {
        return SoilColor(palette, i < static_cast<int>(dug.size()) ? dug[i] : 0.0f,
                         i < static_cast<int>(type.size()) ? type[i] : 0);
    }

    bool Active = false;
    // Membership of toClean and toClean2, so that queueing stays O(1).
    std::vector<std::uint8_t> queued_;
    std::vector<std::uint8_t> queued2_;
    std::vector<Vec4> colors_;
};

/// Rotation that turns the up axis onto `normal`.
Quat UpToNormal(Vec3 normal);

/// Splits "x:y:z" into three integers; false for anything else.
bool ParseChunkName(const std::string& name, int& x, int& y, int& z);

}  // namespace siphon
