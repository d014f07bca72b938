/*
 * Matches the cash objects with a plain list of counts by position. Init() fixes the order, and
 * Save() and Load() both rely on it, so listing the objects anew can change what an old list
 * refers to.
 */
#include "game/persistence/CashObjManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace siphon {

void CashObjManager::Init() {
    cashObjects.clear();
    for (ISavedCashObject* object : FindObjectsOfType<ISavedCashObject>())
        cashObjects.emplace_back(dynamic_cast<Behaviour*>(object));
}

std::vector<int> CashObjManager::Save() const {
    std::vector<int> list;
    list.reserve(cashObjects.size());
    for (const auto& object : cashObjects) list.push_back(object ? object->GetState() : 0);
    return list;
}

bool CashObjManager::Load(const std::vector<int>& list) {
    bool clean = list.size() == cashObjects.size();
    if (!clean)
        Log::Warn("Cash objects: {} saved for {} in the level; restoring those that line up",
                  list.size(), cashObjects.size());
    // With 5 saved counts and 3 objects, the first 3 are applied and the result is false.
    for (std::size_t k = 0; k < list.size() && k < cashObjects.size(); ++k) {
        if (list[k] < 0) {
            Log::Warn("Cash object {}: {} broken parts is impossible; left as built", k, list[k]);
            clean = false;
            continue;
        }
        // A lost object is passed over without turning the result false.
        if (ISavedCashObject* object = cashObjects[k].Get()) object->SetState(list[k]);
    }
    return clean;
}

}  // namespace siphon
