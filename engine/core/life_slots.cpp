#include "engine/core/life_slots.h"

#include <mutex>
#include <new>
#include <vector>

namespace Engine::Detail {

std::atomic<std::atomic<uint64_t>*> g_lifeChunks[LIFE_CHUNKS];
thread_local LocalLifeSlots t_lifeSlots;

namespace {

constexpr uint32_t FRESH_BATCH = 1024;  // a power of two, so a batch never spans two chunks
std::atomic<uint64_t> g_nextFresh{0};

// Slots given back beyond what threads keep, and those of ended threads.
std::mutex g_sharedMutex;
std::vector<uint32_t>& SharedFree() {
    static auto* list = new std::vector<uint32_t>();  // never destroyed: objects die until the very end
    return *list;
}

void EnsureChunk(uint32_t index) {
    auto& entry = g_lifeChunks[index >> LIFE_CHUNK_BITS];
    if (entry.load(std::memory_order_acquire)) return;
    auto* made = new std::atomic<uint64_t>[LIFE_CHUNK_SIZE]();
    std::atomic<uint64_t>* expected = nullptr;
    if (!entry.compare_exchange_strong(expected, made, std::memory_order_acq_rel)) delete[] made;
}

// Gives what the thread kept back to the shared list when it ends. From then
// on (objects that die while the program ends) the thread uses the shared
// list alone.
struct LocalSlotsOwner {
    ~LocalSlotsOwner() {
        LocalLifeSlots& local = t_lifeSlots;
        std::lock_guard lock(g_sharedMutex);
        auto& shared = SharedFree();
        shared.insert(shared.end(), local.kept, local.kept + local.keptCount);
        for (uint32_t i = local.fresh; i != local.freshEnd; ++i) shared.push_back(i);
        local.keptCount = 0;
        local.fresh = local.freshEnd = 0;
        local.registered = false;
        local.ended = true;
    }
};

// Whether the thread may keep slots: until its thread-local owner has ended.
bool Register() {
    LocalLifeSlots& local = t_lifeSlots;
    if (!local.registered && !local.ended) {
        static thread_local LocalSlotsOwner owner;
        (void)owner;
        local.registered = true;
    }
    return local.registered;
}

}  // namespace

uint32_t TakeLifeSlotSlowly() {
    LocalLifeSlots& local = t_lifeSlots;
    const bool keeps = Register();
    {
        std::lock_guard lock(g_sharedMutex);
        auto& shared = SharedFree();
        if (!shared.empty()) {
            uint32_t index = shared.back();
            shared.pop_back();
            // Refill what the thread keeps, so the next ones are quick again.
            while (keeps && local.keptCount < LocalLifeSlots::KEPT / 2 && !shared.empty()) {
                local.kept[local.keptCount++] = shared.back();
                shared.pop_back();
            }
            return index;
        }
    }
    uint64_t first = g_nextFresh.fetch_add(FRESH_BATCH, std::memory_order_relaxed);
    if (first > (uint64_t(1) << 32) - FRESH_BATCH) throw std::bad_alloc();
    EnsureChunk(static_cast<uint32_t>(first));
    if (!keeps) {
        // No thread-local room any more: the rest of the batch is shared.
        std::lock_guard lock(g_sharedMutex);
        for (uint64_t i = first + 1; i < first + FRESH_BATCH; ++i) SharedFree().push_back(static_cast<uint32_t>(i));
        return static_cast<uint32_t>(first);
    }
    local.fresh = static_cast<uint32_t>(first) + 1;
    local.freshEnd = static_cast<uint32_t>(first + FRESH_BATCH);
    return static_cast<uint32_t>(first);
}

void GiveLifeSlotSlowly(uint32_t index) {
    LocalLifeSlots& local = t_lifeSlots;
    std::lock_guard lock(g_sharedMutex);
    auto& shared = SharedFree();
    shared.push_back(index);
    if (local.registered) {
        // The thread's room is full: half of it goes to the shared list.
        while (local.keptCount > LocalLifeSlots::KEPT / 2) shared.push_back(local.kept[--local.keptCount]);
    }
}

}  // namespace Engine::Detail
