#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Engine::Detail {

// Where handles learn whether their object still lives: one slot per live
// object, holding a serial that moves on when the object dies, so a handle
// that kept (slot, serial) reads it as dead from then on. Slots are reused,
// serials never go back. Taking and giving back a slot costs no allocation
// and no atomic read-modify-write, and a handle is copied as plain data, on
// any thread; a slot's serial is read and written atomically.
constexpr unsigned LIFE_CHUNK_BITS = 16;
constexpr size_t LIFE_CHUNK_SIZE = size_t(1) << LIFE_CHUNK_BITS;
constexpr size_t LIFE_CHUNKS = size_t(1) << (32 - LIFE_CHUNK_BITS);

// Chunks of serials, made on first use and kept for the program's life.
extern std::atomic<std::atomic<uint64_t>*> g_lifeChunks[LIFE_CHUNKS];

struct LifeSlot {
    uint32_t index = 0;
    uint64_t serial = 0;
};

inline std::atomic<uint64_t>& SerialOf(uint32_t index) {
    return g_lifeChunks[index >> LIFE_CHUNK_BITS].load(std::memory_order_acquire)[index & (LIFE_CHUNK_SIZE - 1)];
}

// Each thread keeps a few free slots and a run of fresh ones at hand; the
// rest goes through a shared list (LifeSlotsSlowPath).
struct LocalLifeSlots {
    static constexpr uint32_t KEPT = 512;
    uint32_t kept[KEPT];
    uint32_t keptCount = 0;
    uint32_t fresh = 0;
    uint32_t freshEnd = 0;
    bool registered = false;  // given back to the shared list when the thread ends
    bool ended = false;       // that has happened: the shared list alone from then on
};
extern thread_local LocalLifeSlots t_lifeSlots;

uint32_t TakeLifeSlotSlowly();
void GiveLifeSlotSlowly(uint32_t index);

// A free slot and its serial, for a new object (any thread).
inline LifeSlot AcquireLifeSlot() {
    LocalLifeSlots& local = t_lifeSlots;
    uint32_t index;
    if (local.keptCount > 0)
        index = local.kept[--local.keptCount];
    else if (local.fresh != local.freshEnd && local.registered)
        index = local.fresh++;
    else
        index = TakeLifeSlotSlowly();
    return LifeSlot{index, SerialOf(index).load(std::memory_order_relaxed)};
}

// The object of `slot` has died: handles read it as dead from now on.
inline void ReleaseLifeSlot(const LifeSlot& slot) {
    SerialOf(slot.index).store(slot.serial + 1, std::memory_order_release);
    LocalLifeSlots& local = t_lifeSlots;
    if (local.keptCount < LocalLifeSlots::KEPT && local.registered)
        local.kept[local.keptCount++] = slot.index;
    else
        GiveLifeSlotSlowly(slot.index);
}

inline bool IsLive(const LifeSlot& slot) {
    return SerialOf(slot.index).load(std::memory_order_acquire) == slot.serial;
}

}  // namespace Engine::Detail
