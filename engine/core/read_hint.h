#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine {

// A read hint that stays where it is written: GCC drops __builtin_prefetch
// from some of the walks over thousands of objects.
inline void Prefetch(const void* address) {
#if defined(__x86_64__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(address)));
#else
    __builtin_prefetch(address);
#endif
}

// Every cache line that [start, start + bytes) touches.
inline void PrefetchLines(const void* start, size_t bytes) {
    if (bytes == 0) return;
    constexpr uintptr_t LINE = 64;
    const uintptr_t first = reinterpret_cast<uintptr_t>(start) & ~(LINE - 1);
    const uintptr_t last = (reinterpret_cast<uintptr_t>(start) + bytes - 1) & ~(LINE - 1);
    for (uintptr_t line = first; line <= last; line += LINE) Prefetch(reinterpret_cast<const void*>(line));
}

// Every cache line of an object: the fields a walk reads lie across
// several of them.
template <class T>
void PrefetchWhole(const T* object) {
    PrefetchLines(object, sizeof(T));
}

}  // namespace Engine
