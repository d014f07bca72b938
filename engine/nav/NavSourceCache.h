#pragma once
// The world triangles of every collider a navigation surface walks on, kept
// between rebuilds. A refresh walks only the parts of the hierarchy whose
// subtree version moved, re-reads only the colliders whose pose or shape
// changed, and names the tiles those changes reach (where the collider was
// and where it is now). Pieces are immutable once made, so a background
// build can hold on to them while the game goes on changing the cache.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavSourceMesh.h"

namespace siphon {

class Collider;
class GameObject;
class Scene;
class Transform;

/// One collider's triangles in world space and the box around them.
struct NavPiece {
    NavSourceMesh mesh;
    Vec3 min{0.0f};
    Vec3 max{0.0f};
};

/// The pieces one tile reads. Lists handed to a build are never changed: the
/// cache copies a list before changing it while a build still holds it.
using NavPieceList = std::vector<std::shared_ptr<const NavPiece>>;

/// The grid of tiles pieces are filed under: tile width and the border a tile reads around itself.
struct NavTileGrid {
    float tileWidth = 1.0f;  ///< m
    float border = 0.0f;     ///< m
    bool operator==(const NavTileGrid&) const = default;
};

using NavTileKey = std::int64_t;
NavTileKey MakeNavTileKey(int tx, int tz);
int NavTileKeyX(NavTileKey key);
int NavTileKeyZ(NavTileKey key);

class NavSourceCache {
  public:
    struct Filter {
        std::uint32_t layerMask = 0xffffffffu;
        bool includeInactive = false;  ///< colliders on hidden objects count too
        const Scene* scene = nullptr;  ///< colliders of other scenes are left out
    };

    /// Brings the cache in line with the colliders under `roots`, adding every
    /// tile a change reaches to `dirty`. A new grid or filter starts over. At
    /// most `readBudget` colliders are read again (0: no limit); what is left
    /// waits for the next call, and complete() says whether anything does.
    void Refresh(const std::vector<Transform*>& roots, const Filter& filter,
                 const NavTileGrid& grid, std::unordered_set<NavTileKey>& dirty,
                 int readBudget = 0);
    bool complete() const { return complete_; }
    void Clear();

    /// The pieces that reach into a tile (its border included); null when none.
    std::shared_ptr<const NavPieceList> PiecesAt(NavTileKey key) const;
    /// Every tile some piece reaches.
    std::vector<NavTileKey> Tiles() const;
    int pieceCount() const { return static_cast<int>(entries_.size()); }

  private:
    struct Entry {
        std::shared_ptr<const NavPiece> piece;
        const Transform* node = nullptr;
        std::uint64_t poseVersion = 0;
        std::uint32_t changeCount = 0;
        int tx0 = 0, tx1 = -1, tz0 = 0, tz1 = -1;  ///< tiles reached
        std::uint64_t epoch = 0;
    };
    struct Node {
        Ref<GameObject> object;
        std::uint64_t seen = 0;  ///< subtree version when last walked
        std::vector<const Transform*> children;
        std::vector<const Collider*> colliders;
        std::uint64_t epoch = 0;
    };

    void Visit(Transform* t);
    bool Include(const Collider& c) const;
    void RefreshEntry(const Collider& c, const Transform* node);
    void RemoveEntry(const Collider* c, const Transform* node);
    void RemoveNode(const Transform* key);
    void File(const Collider* c, const Entry& e, bool add);
    void MarkDirty(const Entry& e);

    Filter filter_;
    NavTileGrid grid_;
    std::unordered_map<const Transform*, Node> nodes_;
    std::unordered_map<const Collider*, Entry> entries_;
    struct TileList {
        std::shared_ptr<NavPieceList> pieces = std::make_shared<NavPieceList>();
        std::vector<const Collider*> owners;  ///< beside `pieces`, one per piece
        std::unordered_map<const Collider*, size_t> slot;
    };
    std::unordered_map<NavTileKey, TileList> tiles_;
    std::vector<const Transform*> roots_;
    std::unordered_set<NavTileKey>* dirty_ = nullptr;
    std::uint64_t epoch_ = 0;
    int budget_ = 0;        ///< reads left in this refresh; negative: no limit
    bool complete_ = true;  ///< the last refresh walked everything it had to
    // Scratch buffers reused between colliders.
    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
};

}  // namespace siphon
