/*
 * Maps handles to live objects through one table of reusable slots. Unregistering empties a slot
 * and raises its generation, so older handles stop matching even after another object moves in.
 */
#include "engine/core/Ref.h"

namespace siphon {

std::vector<HandleTable::Slot>& HandleTable::Slots() {
    // Slot 0 is reserved so that a zero handle never resolves.
    static std::vector<Slot> slots(1);
    return slots;
}

std::vector<std::uint32_t>& HandleTable::FreeList() {
    static std::vector<std::uint32_t> free;
    return free;
}

HandleTable::Handle HandleTable::Register(Object* object) {
    auto& slots = Slots();
    auto& free = FreeList();
    std::uint32_t index;
    if (!free.empty()) {
        // The slot freed last is reused first, so InstanceId() values repeat; only index and
        // generation together identify an object.
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void HandleTable::Unregister(Handle handle) {
    auto& slots = Slots();
    if (handle.index == 0 || handle.index >= slots.size()) return;
    Slot& slot = slots[handle.index];
    // A stale handle must not free the slot again, or two objects could get the same index.
    if (slot.generation != handle.generation) return;
    slot.object = nullptr;
    ++slot.generation;
    // Generation 0 is skipped on wraparound, as empty handles carry it.
    if (slot.generation == 0) slot.generation = 1;
    FreeList().push_back(handle.index);
}

Object* HandleTable::Lookup(Handle handle) {
    auto& slots = Slots();
    if (handle.index == 0 || handle.index >= slots.size()) return nullptr;
    const Slot& slot = slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

std::size_t HandleTable::LiveCount() {
    return Slots().size() - 1 - FreeList().size();
}

}  // namespace siphon
