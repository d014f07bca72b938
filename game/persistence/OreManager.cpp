/*
 * Turns the level's ore into costs and poses for the save, and back into pieces. Loose pieces are
 * found by searching the loaded scenes, stacked ones through the ISavedStack links. Loading the
 * loose pieces first returns the present ones to the pool and then takes the saved ones out;
 * loading a stack only adds to it and clears nothing beforehand.
 */
#include "game/persistence/OreManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/levels/ChunkManager.h"
#include "game/ore/GemPool.h"
#include "game/ore/Ore.h"
#include "game/terrain/DigManager.h"

namespace siphon {
namespace {

bool LyingFree(const Ore& piece) {
    return !piece.isStacked && !piece.isMined;
}

// Every active piece lying free. The soil is skipped: it holds thousands of
// tile markers and never a piece (a landed piece moves to the level's ore parent).
std::vector<Ore*> LoosePieces(const ChunkManager* level) {
    const DigManager* dig = level ? level->digManager.Get() : nullptr;
    const GameObject* soil = dig ? dig->gameObject() : nullptr;
    std::vector<Ore*> out;
    for (Scene* scene : World::Get().LoadedScenes())
        for (Transform* root : scene->rootTransforms()) {
            // Only scene roots are compared, so the skip works when the soil object is itself a
            // root. Without a level soil is null and every root is searched.
            if (root->gameObject() == soil) continue;
            for (Ore* piece : root->gameObject()->GetComponentsInChildren<Ore>())
                if (LyingFree(*piece)) out.push_back(piece);
        }
    return out;
}

}  // namespace

std::vector<OreSaveData> OreManager::Save() const {
    std::vector<OreSaveData> list;
    for (Ore* piece : LoosePieces(level.Get())) {
        const Transform& t = piece->transform();
        list.push_back({piece->Cost, t.position(), t.rotation()});
    }
    return list;
}

void OreManager::Load(const std::vector<OreSaveData>& list) {
    GemPool* pool = level ? level->gemPool.Get() : nullptr;
    if (!pool) {
        Log::Error("Ore manager: no gem pool in this level; the loose pieces stay as built");
        return;
    }
    // LoosePieces() has gathered the full list before the first piece goes back, so the pool may
    // move objects without disturbing the scene walk.
    for (Ore* piece : LoosePieces(level.Get())) pool->AddToPool(piece->Cost, piece->gameObject());
    Transform* parent = level && level->OresSet ? &level->OresSet->transform() : nullptr;
    // With TotalOres at 500 and 620 saved pieces, the first 500 are restored and 120 dropped. A
    // level without a count falls back to kMaxSavedPieces.
    const std::size_t limit = level && level->TotalOres > 0
                                  ? static_cast<std::size_t>(level->TotalOres)
                                  : kMaxSavedPieces;
    const std::size_t count = std::min(list.size(), limit);
    if (count < list.size())
        Log::Warn(
            "Ore manager: {} loose pieces saved, more than the {} this planet holds; {} dropped",
            list.size(), limit, list.size() - count);
    for (std::size_t k = 0; k < count; ++k)
        pool->GetFromPool(list[k].cost, parent, list[k].position, list[k].rotation);
}

std::vector<int> OreManager::SaveStack(const Link<ISavedStack>& stack) {
    ISavedStack* s = stack.Get();
    return s ? s->Save() : std::vector<int>{};
}

void OreManager::LoadStack(const Link<ISavedStack>& stack, const std::vector<int>& list,
                           const char* what) {
    ISavedStack* s = stack.Get();
    if (!s) {
        // A missing stack with nothing saved for it loses nothing, so it is not logged.
        if (!list.empty())
            Log::Warn("Ore manager: {} saved pieces of the {} are dropped: it is not in this level",
                      list.size(), what);
        return;
    }
    // The capacity is raised to at least 0 before the cast: a negative int would become a huge
    // size_t and lift the limit.
    const std::size_t count =
        std::min(list.size(), static_cast<std::size_t>(std::max(s->StackCapacity(), 0)));
    if (count < list.size())
        Log::Warn("Ore manager: {} pieces saved in the {}, which holds {}; {} dropped", list.size(),
                  what, count, list.size() - count);
    for (std::size_t k = 0; k < count; ++k) s->SpawnInStack(list[k]);
}

void OreManager::LoadPlayerStack(const std::vector<int>& list) {
    LoadStack(PlayerStack, list, "player's stack");
    // SpawnInStack() does not redraw the counter, so one refresh follows the whole list.
    if (level)
        if (IPlayerStack* stack = level->stacker.Get()) stack->UpdateUI();
}

void OreManager::LoadWorker1Stack(const std::vector<int>& list) {
    LoadStack(worker1Stacker, list, "first worker's stack");
}

void OreManager::LoadWorker2tack(const std::vector<int>& list) {
    LoadStack(worker2Stacker, list, "second worker's stack");
}

void OreManager::LoadAutoMiner(const std::vector<int>& list) {
    LoadStack(autoMiner, list, "auto-miner's pile");
}

}  // namespace siphon
