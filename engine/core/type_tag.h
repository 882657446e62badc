#pragma once

namespace Engine {
namespace Detail {
template <class T>
inline constexpr char TYPE_TAG = 0;
}  // namespace Detail

// An identity per type that compares as one pointer: typeid comparisons fall
// back to comparing the types' names whenever they differ.
using TypeTag = const void*;

template <class T>
constexpr TypeTag TypeTagOf() {
    return &Detail::TYPE_TAG<T>;
}

}  // namespace Engine
