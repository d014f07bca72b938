/*
 * Turns a touched marker into a chunk and tile by parsing its name and climbing two parents, and
 * remembers misfits by instance id.
 */
#include "game/terrain/SoilMarker.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/terrain/DigChunk.h"

namespace siphon {

DigChunk* SoilMarker::Resolve(Collider* marker, int& tile) {
    GameObject* go = marker->gameObject();
    const std::string& name = go->name;
    int index = -1;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The whole name must be the number: "12" is tile 12, while "12a", "-1" and an empty name are
    // refused.
    const bool named = ec == std::errc() && end == name.data() + name.size() && index >= 0;
    const Transform* set = go->transform().parent();
    const Transform* chunkObject = set ? set->parent() : nullptr;
    DigChunk* chunk = chunkObject ? chunkObject->gameObject()->GetComponent<DigChunk>() : nullptr;
    if (named && chunk) {
        tile = index;
        return chunk;
    }
    // The insert succeeds only for a new id, so a marker touched step after step is logged once.
    if (reported_.insert(go->InstanceId()).second) {
        Log::Warn("Soil marker '{}' {}; the digger skips it", name,
                  named ? "has no chunk above it" : "is not named by a tile index");
    }
    return nullptr;
}

}  // namespace siphon
