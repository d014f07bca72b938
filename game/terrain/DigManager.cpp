/*
 * Builds the planet's chunks from the two maps and carries their soil to and from save data. Init
 * lists the active child chunks in child order, and Save and Load walk that list by position. The
 * order must therefore stay the same between saving and loading.
 */
#include "game/terrain/DigManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/terrain/DigChunk.h"

namespace siphon {

void DigManager::Awake() {
    instance_ = this;
}

void DigManager::OnDestroy() {
    // Another manager may have woken since and taken the slot, so only the current holder empties
    // it.
    if (instance_ == this) instance_ = nullptr;
}

bool DigManager::Init(std::string* failedChunk) {
    if (!HeightMap || !SectionMap || HeightMap->empty() || SectionMap->empty()) {
        Log::Error("Dig manager: the height and section maps are missing");
        return false;
    }
    digChunks.clear();
    for (Transform* child : transform().children()) {
        GameObject* go = child->gameObject();
        if (!go->activeInHierarchy()) continue;
        if (auto* chunk = go->GetComponent<DigChunk>()) digChunks.emplace_back(chunk);
    }
    // A chunk's Init adds to its totals and neighbour list, so old values must go first. A failure
    // below ends the run, leaving later chunks cleared but not built.
    for (const Ref<DigChunk>& chunk : digChunks) chunk->Clear();
    for (const Ref<DigChunk>& chunk : digChunks) {
        if (chunk->Init(*HeightMap, *SectionMap, Ores, DigPowers, oreSpacing)) continue;
        if (failedChunk) *failedChunk = chunk->gameObject()->name;
        return false;
    }
    return true;
}

std::vector<DigChuckData> DigManager::Save() const {
    std::vector<DigChuckData> list;
    list.reserve(digChunks.size());
    for (const Ref<DigChunk>& ref : digChunks) {
        // A lost chunk keeps its place with an empty entry, so later entries still line up.
        DigChunk* chunk = ref.Get();
        if (!chunk) {
            list.emplace_back();
            continue;
        }
        list.push_back({chunk->gameObject()->name, chunk->dug, chunk->dugOre});
    }
    return list;
}

void DigManager::Load(const std::vector<DigChuckData>& list) {
    // A shorter list leaves the remaining chunks as they are.
    for (std::size_t k = 0; k < digChunks.size() && k < list.size(); ++k) {
        DigChunk* chunk = digChunks[k].Get();
        if (chunk && list[k].name == chunk->gameObject()->name)
            chunk->LoadDig(list[k].dug, list[k].digOre);
    }
}

}  // namespace siphon
