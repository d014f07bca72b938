#pragma once
// Finding the soil tile behind a "VerCol" marker that a digging volume
// touches: the marker is named by its tile's index and its grandparent
// carries the chunk.
#include <cstdint>
#include <unordered_set>

namespace siphon {

class Collider;
class DigChunk;

class SoilMarker {
  public:
    /// The marker's chunk with its tile in `tile`, or null for a marker that does
    /// not fit (its name is not a tile index, or no chunk above it); each such
    /// marker is logged once per reader.
    DigChunk* Resolve(Collider* marker, int& tile);

  private:
    std::unordered_set<std::uint32_t> reported_;
};

}  // namespace siphon
