/*
 * Checks the body's distance from the planet's centre on each physics step and lifts it back to
 * the terrain when it is too deep. The search goes over the vertices of the chunks it finds and
 * picks the one whose direction from the centre is closest to the body's. The body is then set
 * above that vertex without speed, and its follower is shifted by the same amount.
 */
#include "game/player/FallRecovery.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/terrain/DigChunk.h"

namespace siphon {

std::optional<Vec3> NearestWalkableTile(Vec3 from, Vec3 planetCentre) {
    // Nearest by direction from the centre: a body deep under the cap belongs
    // to the tiles above it, not to the ones its straight line reaches first.
    const Vec3 towards = from - planetCentre;
    const float reach = glm::length(towards);
    if (reach <= 0.0f) return std::nullopt;
    const Vec3 dir = towards / reach;
    std::optional<Vec3> best;
    float bestCos = -std::numeric_limits<float>::infinity();
    for (DigChunk* chunk : FindObjectsOfType<DigChunk>(true)) {
        const Transform& t = chunk->transform();
        for (const Vec3& local : chunk->vertices) {
            const Vec3 world = t.TransformPoint(local);
            const Vec3 d = world - planetCentre;
            const float len = glm::length(d);
            if (len <= 0.0f) continue;
            // The cosine of the angle between the two directions: larger means closer, and height
            // plays no part. Among equals the first one found stays.
            const float c = glm::dot(d / len, dir);
            if (c > bestCos) {
                bestCos = c;
                best = world;
            }
        }
    }
    return best;
}

bool FallRecovery::Fallen(Vec3 position) const {
    return planetRadius > 0.0f && glm::length(position - planetCentre) < planetRadius - maxDepth;
}

void FallRecovery::FixedUpdate() {
    if (body && Fallen(body->position())) Recover();
}

bool FallRecovery::Recover() {
    if (!body) return false;
    const Vec3 from = body->position();
    std::optional<Vec3> tile = NearestWalkableTile(from, planetCentre);
    if (!tile) {
        Log::Warn("{} fell through the ground and there is no tile to put it on",
                  body->gameObject()->name);
        return false;
    }
    // There is a length to normalize, since the search skips vertices lying on the centre itself.
    const Vec3 up = glm::normalize(*tile - planetCentre);
    const Vec3 to = *tile + up * standHeight;
    body->SetVelocity(Vec3(0.0f));
    body->SetAngularVelocity(Vec3(0.0f));
    // Taken before the move: afterwards the difference would be zero and the follower would stay
    // behind.
    const Vec3 shift = to - body->transform().position();
    body->transform().SetPosition(to);
    if (follower) follower->transform().SetPosition(follower->transform().position() + shift);
    ++recoveries_;
    Log::Info(
        "{} fell through the ground at ({:.1f}, {:.1f}, {:.1f}); put back on the tile at "
        "({:.1f}, {:.1f}, {:.1f})",
        body->gameObject()->name, from.x, from.y, from.z, tile->x, tile->y, tile->z);
    return true;
}

}  // namespace siphon
