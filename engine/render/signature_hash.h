#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/core/math.h"

namespace Engine {

// A 64-bit FNV-1a hash of the values added, in order: what drawing
// signatures are made of. Floats are hashed by value, so 0 and -0 (drawn
// alike) hash alike.
class SignatureHash {
public:
    void Bytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) _value = (_value ^ bytes[i]) * PRIME;
    }
    template <typename T>
    void Add(const T& value) {
        Bytes(&value, sizeof value);
    }
    void Add(float value) {
        float v = value == 0 ? 0.0f : value;
        Bytes(&v, sizeof v);
    }
    void Add(const std::string& text) {
        Add(text.size());
        Bytes(text.data(), text.size());
    }
    void Add(Vector2 v) { AddAll({v.x, v.y}); }
    void Add(const Rect& r) { AddAll({r.x, r.y, r.width, r.height}); }
    void Add(const Color& c) { AddAll({c.r, c.g, c.b, c.a}); }
    void AddAll(std::initializer_list<float> values) {
        for (float v : values) Add(v);
    }
    uint64_t Value() const { return _value; }

private:
    static constexpr uint64_t PRIME = 1099511628211ULL;
    uint64_t _value = 14695981039346656037ULL;
};

}  // namespace Engine
