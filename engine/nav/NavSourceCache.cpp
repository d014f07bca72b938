/*
 * Mirrors a transform hierarchy as nodes, keeps one entry of world triangles per accepted
 * collider, and files each entry's piece under the tiles it reaches. Refresh() walks down from the
 * roots through Visit(), which re-reads changed colliders and drops those that are gone. Both the
 * old and the new tiles of a change end up in the caller's dirty set. The epoch, raised once per
 * refresh, marks what this walk has seen or deliberately kept, and the removal methods leave
 * anything with the current epoch alone.
 */
#include "engine/nav/NavSourceCache.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace siphon {
namespace {

// The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
// count, is undefined. Mask 5 lets layers 0 and 2 through.
bool InMask(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

// Far-off garbage coordinates would file a piece under millions of tiles.
constexpr float kMaxCoordinate = 1.0e6f;
// Equal to a square of 64 by 64 tiles, borders included.
constexpr long long kMaxTilesPerPiece = 4096;

}  // namespace

// Puts tx in the upper 32 bits and tz in the lower. Going through uint32_t keeps a negative tz
// from spreading its sign over tx: (1, -1) becomes 0x00000001ffffffff, and the two readers below
// give 1 and -1 back.
NavTileKey MakeNavTileKey(int tx, int tz) {
    return static_cast<NavTileKey>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(tx))
                                       << 32 |
                                   static_cast<std::uint32_t>(tz));
}
int NavTileKeyX(NavTileKey key) {
    return static_cast<std::int32_t>(static_cast<std::uint64_t>(key) >> 32);
}
int NavTileKeyZ(NavTileKey key) {
    return static_cast<std::int32_t>(key & 0xffffffff);
}

// Reports no dirty tiles, so a caller that needs the old keys must collect them first. The grid
// and filter stay.
void NavSourceCache::Clear() {
    nodes_.clear();
    entries_.clear();
    tiles_.clear();
    roots_.clear();
}

void NavSourceCache::Refresh(const std::vector<Transform*>& roots, const Filter& filter,
                             const NavTileGrid& grid, std::unordered_set<NavTileKey>& dirty,
                             int readBudget) {
    if (!(grid == grid_) || filter.layerMask != filter_.layerMask ||
        filter.includeInactive != filter_.includeInactive || filter.scene != filter_.scene) {
        for (const auto& [key, colliders] : tiles_) dirty.insert(key);
        Clear();
        grid_ = grid;
        filter_ = filter;
    }
    dirty_ = &dirty;
    ++epoch_;
    // Zero means used up during the walk, so a caller's "no limit" becomes -1, which is never
    // counted down.
    budget_ = readBudget > 0 ? readBudget : -1;
    complete_ = true;
    std::vector<const Transform*> now;
    now.reserve(roots.size());
    for (Transform* root : roots) {
        if (!root) continue;
        if (budget_ == 0) {
            complete_ = false;
            // Stamped though not walked; otherwise a later RemoveNode() in this refresh could drop
            // pieces that are merely waiting their turn.
            if (auto it = nodes_.find(root); it != nodes_.end()) it->second.epoch = epoch_;
        } else {
            Visit(root);
        }
        now.push_back(root);
    }
    std::sort(now.begin(), now.end());
    for (const Transform* old : roots_)
        if (!std::binary_search(now.begin(), now.end(), old)) RemoveNode(old);
    roots_ = std::move(now);
    dirty_ = nullptr;
}

void NavSourceCache::Visit(Transform* t) {
    GameObject* go = t->gameObject();
    Node& node = nodes_[t];
    // The map key is a bare address, which a new transform may reuse, so the Ref decides whether
    // this is still the same object.
    const bool same = node.object.Get() == go && go;
    node.epoch = epoch_;
    if (same && node.seen == t->subtreeVersion()) return;
    if (!same) {
        // A new object, or a new one where a destroyed one stood: forget the old one's pieces.
        for (const Collider* c : node.colliders) RemoveEntry(c, t);
        for (const Transform* child : node.children) RemoveNode(child);
        node.colliders.clear();
        node.children.clear();
        node.object = Ref<GameObject>(go);
    }
    node.seen = t->subtreeVersion();

    const bool walked = go && !go->destroyed() && (filter_.includeInactive || go->activeSelf()) &&
                        (!filter_.scene || go->scene() == filter_.scene);
    std::vector<const Collider*> colliders;
    std::vector<const Transform*> children;
    if (walked) {
        for (const Collider* c : go->GetComponents<Collider>()) {
            if (!Include(*c)) continue;
            RefreshEntry(*c, t);
            colliders.push_back(c);
        }
        children.reserve(t->children().size());
        for (Transform* child : t->children()) {
            // Out of reads: the rest keep what they had and are walked next time.
            if (budget_ == 0) {
                complete_ = false;
                if (auto it = nodes_.find(child); it != nodes_.end()) it->second.epoch = epoch_;
            } else {
                Visit(child);
            }
            children.push_back(child);
        }
    }
    // The ancestors come back through here with the same zero, so the whole path down to the
    // unread part is walked next time. Colliders already read match their versions then and cost
    // no budget.
    if (budget_ == 0) node.seen = 0;  // not all of it was read: walk it again
    // `node` stays valid: unordered_map keeps its elements where they are.
    std::sort(colliders.begin(), colliders.end());
    for (const Collider* old : node.colliders)
        if (!std::binary_search(colliders.begin(), colliders.end(), old)) RemoveEntry(old, t);
    // Removal comes after the walk, so a child already visited under its new parent is spared by
    // its epoch. If the new parent comes later, the child is dropped here and read afresh there.
    std::sort(children.begin(), children.end());
    for (const Transform* old : node.children)
        if (!std::binary_search(children.begin(), children.end(), old)) RemoveNode(old);
    node.colliders = std::move(colliders);
    node.children = std::move(children);
}

bool NavSourceCache::Include(const Collider& c) const {
    const GameObject* owner = c.gameObject();
    if (c.isTrigger() || !InMask(filter_.layerMask, owner->layer)) return false;
    if (filter_.includeInactive ? !c.enabled() : !c.isActiveAndEnabled()) return false;
    // An agent does not block its own way, and what physics throws about (ore,
    // the player) would leave stale holes behind; moved-by-code bodies stay.
    if (owner->GetComponent<NavMeshAgent>()) return false;
    if (const Rigidbody* body = c.attachedRigidbody(); body && !body->isKinematic()) return false;
    return true;
}

void NavSourceCache::RefreshEntry(const Collider& c, const Transform* node) {
    const Transform& t = c.gameObject()->transform();
    Entry& e = entries_[&c];
    if (e.piece && e.node == node && e.poseVersion == t.version() &&
        e.changeCount == c.changeCount()) {
        e.epoch = epoch_;
        return;
    }
    // The limit is tested between objects, not here: the colliders of one object are read together
    // even when the budget reaches zero among them.
    if (budget_ > 0) --budget_;
    // The old tiles must be marked and unfiled while the entry still holds their range, which is
    // overwritten below.
    if (e.piece) {
        MarkDirty(e);
        File(&c, e, false);
    }
    auto piece = std::make_shared<NavPiece>();
    vertices_.clear();
    indices_.clear();
    c.AppendWorldTriangles(vertices_, indices_);
    // Engine shapes are wound outwards; authored meshes may be wound either way.
    if (c.type() == ColliderType::Mesh)
        piece->mesh.AppendOriented(vertices_, indices_);
    else
        piece->mesh.Append(vertices_, indices_);
    // Starts inside out, so that without a usable vertex lo.x stays above hi.x and the tile range
    // stays empty.
    Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Vec3& v : piece->mesh.vertices) {
        if (!std::isfinite(v.x + v.y + v.z) || std::fabs(v.x) > kMaxCoordinate ||
            std::fabs(v.z) > kMaxCoordinate)
            continue;  // the tile build skips and reports these
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    piece->min = lo;
    piece->max = hi;
    e.node = node;
    e.poseVersion = t.version();
    e.changeCount = c.changeCount();
    e.epoch = epoch_;
    e.tx0 = 0, e.tx1 = -1, e.tz0 = 0, e.tz1 = -1;
    if (lo.x <= hi.x) {
        // The border widens the box, since a tile also reads ground just outside itself. With
        // width 10 and border 1, x from 9.5 to 19.5 gives floor(0.85) = 0 to floor(2.05) = 2.
        // Floor, unlike a plain cast, puts -0.05 in tile -1.
        const float w = grid_.tileWidth;
        e.tx0 = static_cast<int>(std::floor((lo.x - grid_.border) / w));
        e.tx1 = static_cast<int>(std::floor((hi.x + grid_.border) / w));
        e.tz0 = static_cast<int>(std::floor((lo.z - grid_.border) / w));
        e.tz1 = static_cast<int>(std::floor((hi.z + grid_.border) / w));
        // An empty range makes File() and MarkDirty() do nothing, yet the entry stays, so the
        // collider is not read again until it changes.
        if (static_cast<long long>(e.tx1 - e.tx0 + 1) * (e.tz1 - e.tz0 + 1) > kMaxTilesPerPiece)
            e.tx1 = e.tx0 - 1;  // too large to be real ground: left out
    }
    e.piece = std::move(piece);
    File(&c, e, true);
    MarkDirty(e);
}

void NavSourceCache::RemoveEntry(const Collider* c, const Transform* node) {
    auto it = entries_.find(c);
    // A collider seen this walk belongs to whoever saw it (an address used again).
    if (it == entries_.end() || it->second.node != node || it->second.epoch == epoch_) return;
    MarkDirty(it->second);
    File(c, it->second, false);
    entries_.erase(it);
}

// Forgets a node and everything below it, stopping at nodes this walk has seen. The node is moved
// out before the erase because its lists are still needed.
void NavSourceCache::RemoveNode(const Transform* key) {
    auto it = nodes_.find(key);
    if (it == nodes_.end() || it->second.epoch == epoch_) return;
    Node node = std::move(it->second);
    nodes_.erase(it);
    for (const Collider* c : node.colliders) RemoveEntry(c, key);
    for (const Transform* child : node.children) RemoveNode(child);
}

// Adds or removes a piece in every tile of the entry's range. The slot map holds one index per
// collider, so a collider must be unfiled, with the range it was filed under, before it is filed
// again.
void NavSourceCache::File(const Collider* c, const Entry& e, bool add) {
    for (int tz = e.tz0; tz <= e.tz1; ++tz) {
        for (int tx = e.tx0; tx <= e.tx1; ++tx) {
            const NavTileKey key = MakeNavTileKey(tx, tz);
            auto it = add ? tiles_.try_emplace(key).first : tiles_.find(key);
            if (it == tiles_.end()) continue;
            TileList& list = it->second;
            // A build still reads this list: change a copy. Once the build has let go,
            // the fence orders its last reads before the writes below.
            if (list.pieces.use_count() > 1)
                list.pieces = std::make_shared<NavPieceList>(*list.pieces);
            std::atomic_thread_fence(std::memory_order_acquire);
            if (add) {
                list.slot[c] = list.pieces->size();
                list.pieces->push_back(e.piece);
                list.owners.push_back(c);
                continue;
            }
            auto found = list.slot.find(c);
            if (found == list.slot.end()) continue;
            // The last piece fills the gap, so removal needs no shifting but does not keep the
            // order: taking A from A, B, C leaves C, B, and C's slot becomes 0.
            const size_t at = found->second;
            list.slot.erase(found);
            if (at + 1 != list.pieces->size()) {
                (*list.pieces)[at] = std::move(list.pieces->back());
                list.owners[at] = list.owners.back();
                list.slot[list.owners[at]] = at;
            }
            list.pieces->pop_back();
            list.owners.pop_back();
            if (list.owners.empty()) tiles_.erase(it);
        }
    }
}

void NavSourceCache::MarkDirty(const Entry& e) {
    if (!dirty_) return;
    for (int tz = e.tz0; tz <= e.tz1; ++tz)
        for (int tx = e.tx0; tx <= e.tx1; ++tx) dirty_->insert(MakeNavTileKey(tx, tz));
}

// Holding the returned pointer is what makes File() copy the list before its next change.
std::shared_ptr<const NavPieceList> NavSourceCache::PiecesAt(NavTileKey key) const {
    auto it = tiles_.find(key);
    return it == tiles_.end() ? nullptr : it->second.pieces;
}

std::vector<NavTileKey> NavSourceCache::Tiles() const {
    std::vector<NavTileKey> keys;
    keys.reserve(tiles_.size());
    for (const auto& [key, colliders] : tiles_) keys.push_back(key);
    return keys;
}

}  // namespace siphon
