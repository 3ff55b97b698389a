/*
 * Keeps the slot table behind handles and the stack of clone contexts. A slot's generation changes
 * when its entity unregisters, so older handles stop resolving even after the index is reused
 * through the free list.
 */
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

namespace {
struct Slot {
    Identified* entity = nullptr;
    uint32_t generation = 1;
};
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);  // index 0 is never used
    return slots;
}
std::vector<uint32_t>& FreeList() {
    static std::vector<uint32_t> free;
    return free;
}
size_t live = 0;
CloneContext* currentClone = nullptr;
} // namespace

Handle Registry::Register(Identified* entity) {
    auto& slots = Slots();
    uint32_t index;
    if (!FreeList().empty()) {
        index = FreeList().back();
        FreeList().pop_back();
    } else {
        index = uint32_t(slots.size());
        slots.push_back({});
    }
    slots[index].entity = entity;
    ++live;
    return {index, slots[index].generation};
}

void Registry::Unregister(Handle h) {
    auto& slots = Slots();
    // A second call with the same handle ends here, since the first changed the generation; the
    // index cannot enter the free list twice.
    if (h.index == 0 || h.index >= slots.size() || slots[h.index].generation != h.generation) return;
    slots[h.index].entity = nullptr;
    // Generation 0 marks the null handle, so a wrapped counter skips to 1.
    if (++slots[h.index].generation == 0) slots[h.index].generation = 1;
    FreeList().push_back(h.index);
    --live;
}

Identified* Registry::Resolve(Handle h) {
    auto& slots = Slots();
    if (h.generation == 0 || h.index >= slots.size()) return nullptr;
    const Slot& s = slots[h.index];
    return s.generation == h.generation ? s.entity : nullptr;
}

size_t Registry::LiveCount() { return live; }

// Contexts nest through previous_, so they must be destroyed in reverse order of creation.
CloneContext::CloneContext() : previous_(currentClone) { currentClone = this; }
CloneContext::~CloneContext() { currentClone = previous_; }
CloneContext* CloneContext::Current() { return currentClone; }

void CloneContext::Apply() {
    for (Handle* field : tracked_) {
        auto it = mapping_.find(*field);
        // Handles to targets outside the copied subtree have no mapping and stay as they are.
        if (it != mapping_.end()) *field = it->second;
    }
    tracked_.clear();
}

} // namespace engine
