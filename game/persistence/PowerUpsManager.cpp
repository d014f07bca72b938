/*
 * Keeps one flag per listed pad, true while the pad exists, and on loading destroys those flagged
 * false. Init() has to run while all the pads stand, since one missing then gets no position.
 */
#include "game/persistence/PowerUpsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace siphon {

void PowerUpsManager::Init() {
    powerUps.clear();
    for (Transform* child : transform().children()) powerUps.emplace_back(child->gameObject());
}

std::vector<bool> PowerUpsManager::Save() const {
    std::vector<bool> list;
    list.reserve(powerUps.size());
    for (const Ref<GameObject>& pad : powerUps) list.push_back(static_cast<bool>(pad));
    return list;
}

bool PowerUpsManager::Load(const std::vector<bool>& list) {
    const bool clean = list.size() == powerUps.size();
    if (!clean)
        Log::Warn("Power-ups: {} saved for {} pads; restoring those that line up", list.size(),
                  powerUps.size());
    // A true flag changes nothing: it does not rebuild a pad that is already gone.
    for (std::size_t k = 0; k < list.size() && k < powerUps.size(); ++k)
        if (!list[k] && powerUps[k]) Destroy(powerUps[k].Get());
    return clean;
}

}  // namespace siphon
