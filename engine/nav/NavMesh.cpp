/*
 * Passes static queries on to the one NavWorld and reduces its answers to a hit or a true/false
 * result, keeping no state of its own.
 */
#include "engine/nav/NavMesh.h"

#include <cmath>

#include "engine/nav/NavWorld.h"

namespace siphon {

bool NavMesh::SamplePosition(Vec3 sourcePosition, float maxDistance, NavMeshHit& hit) {
    hit = {};
    // Written as a negation so that NaN is refused along with zero and negative distances.
    if (!(maxDistance > 0.0f) || !std::isfinite(maxDistance)) return false;
    // The search box reaches past the radius at its corners: with maxDistance 2, a point 2 m off
    // in both x and z is inside the box but 2.83 m away, so the distance is checked again below.
    NavLocation found = NavWorld::Get().FindNearest(sourcePosition, Vec3(maxDistance));
    if (!found) return false;
    float distance = glm::distance(found.point, sourcePosition);
    if (distance > maxDistance) return false;
    hit.position = found.point;
    hit.distance = distance;
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(Vec3 source, Vec3 target, NavMeshPath& path) {
    NavWorld& world = NavWorld::Get();
    world.CalculatePath(world.FindNearest(source, kNavQueryExtents), target, kNavQueryExtents,
                        path);
    return path.status != NavMeshPathStatus::Invalid;
}

int NavMesh::PolygonCount() {
    return NavWorld::Get().polygonCount();
}
int NavMesh::AgentCount() {
    return NavWorld::Get().agentCount();
}

}  // namespace siphon
