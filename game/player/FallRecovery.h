#pragma once
// Brings a body that fell through the ground back onto the cap. A body more
// than `maxDepth` under the planet's sphere is put, at rest, on the walkable
// tile nearest to where it is, with one log line. It serves anything that
// walks the planet: the player's body now, workers later.
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace siphon {

class DigChunk;
class Rigidbody;

/// The current surface of the tile nearest to `from` seen from the planet's
/// centre, over every chunk of the loaded scenes; none when there is no terrain.
std::optional<Vec3> NearestWalkableTile(Vec3 from, Vec3 planetCentre);

class FallRecovery : public Behaviour {
  public:
    Ref<Rigidbody> body;       ///< the body that walks (its object is moved)
    Ref<GameObject> follower;  ///< a visible root that glides after the body; moved along with it
    Vec3 planetCentre{0.0f};
    float planetRadius = 0.0f;  ///< m; 0 turns the watch off
    float maxDepth = 3.0f;      ///< m under the sphere that counts as fallen through
    float standHeight = 0.3f;   ///< m above the tile the body is put

    void FixedUpdate() override;

    /// Under the sphere by more than `maxDepth`?
    bool Fallen(Vec3 position) const;
    /// Puts the body back on the nearest tile now; false when there is none.
    bool Recover();
    int recoveries() const { return recoveries_; }

  private:
    int recoveries_ = 0;
};

}  // namespace siphon
