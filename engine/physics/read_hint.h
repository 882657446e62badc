#pragma once

#include <cstddef>

namespace Engine {

// A read hint that stays where it is written: GCC drops __builtin_prefetch
// from some of the physics system's walks over thousands of colliders.
inline void Prefetch(const void* address) {
#if defined(__x86_64__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(address)));
#else
    __builtin_prefetch(address);
#endif
}

// Every cache line of an object: the fields a walk reads lie across
// several of them.
template <class T>
void PrefetchWhole(const T* object) {
    constexpr size_t LINE = 64;
    const char* start = reinterpret_cast<const char*>(object);
    for (size_t offset = 0; offset < sizeof(T) + LINE - 1; offset += LINE) Prefetch(start + offset);
}

}  // namespace Engine
