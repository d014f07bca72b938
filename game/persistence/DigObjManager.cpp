/*
 * Saves and restores the state of each dig object by its position in the list that Init() builds.
 * Load() checks an entry before the object sees it, and one bad entry does not stop the others.
 */
#include "game/persistence/DigObjManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace siphon {

void DigObjManager::Init() {
    digObjects.clear();
    for (ISavedDigObject* object : FindObjectsOfType<ISavedDigObject>())
        digObjects.emplace_back(dynamic_cast<Behaviour*>(object));
}

std::vector<DigObjData> DigObjManager::Save() const {
    std::vector<DigObjData> list;
    list.reserve(digObjects.size());
    for (const auto& object : digObjects)
        list.push_back(object ? object->GetState() : DigObjData{});
    return list;
}

bool DigObjManager::Load(const std::vector<DigObjData>& list) {
    bool clean = list.size() == digObjects.size();
    if (!clean)
        Log::Warn("Dig objects: {} saved for {} in the level; restoring those that line up",
                  list.size(), digObjects.size());
    for (std::size_t k = 0; k < list.size() && k < digObjects.size(); ++k) {
        const DigObjData& d = list[k];
        // Crack 4 is refused, as the stages run from 0 to 3. Part has no upper limit here, so
        // SetState() can receive any value from 0 up.
        if (d.Part < 0 || d.Crack < 0 || d.Crack >= kCrackStages) {
            Log::Warn("Dig object {}: saved state Part {} Crack {} is impossible; left as built", k,
                      d.Part, d.Crack);
            clean = false;
            // Skipping keeps k in step, so later entries still meet their own objects.
            continue;
        }
        if (ISavedDigObject* object = digObjects[k].Get()) object->SetState(d);
    }
    return clean;
}

}  // namespace siphon
