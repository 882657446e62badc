#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace Engine {

class Component;

// The components of one game object, in the order they were added. Nearly
// every object has a few, so the first ones live inside the object and only
// a longer list takes memory of its own.
class ComponentList {
public:
    using Owned = std::unique_ptr<Component>;

    ComponentList() = default;
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;
    ~ComponentList() {
        clear();
        if (_data != _inline) delete[] _data;
    }

    Owned* begin() { return _data; }
    Owned* end() { return _data + _size; }
    const Owned* begin() const { return _data; }
    const Owned* end() const { return _data + _size; }
    const Owned* data() const { return _data; }
    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    const Owned& operator[](size_t index) const { return _data[index]; }

    void push_back(Owned component) {
        if (_size == _capacity) Grow();
        _data[_size++] = std::move(component);
    }
    // Removes one entry, keeping the order of the rest; the component is destroyed.
    void erase(Owned* at) {
        Owned removed = std::move(*at);
        for (Owned* p = at; p + 1 != end(); ++p) *p = std::move(*(p + 1));
        --_size;
        removed.reset();
    }
    // Destroys the components first to last. Each entry keeps its component
    // while it is destroyed, as a vector's would.
    void clear() {
        for (uint32_t i = 0; i < _size; ++i) {
            delete _data[i].get();
            (void)_data[i].release();
        }
        _size = 0;
    }

private:
    static constexpr uint32_t INLINE = 4;

    void Grow() {
        auto* grown = new Owned[_capacity * 2];
        for (uint32_t i = 0; i < _size; ++i) grown[i] = std::move(_data[i]);
        if (_data != _inline) delete[] _data;
        _data = grown;
        _capacity *= 2;
    }

    Owned _inline[INLINE];
    Owned* _data = _inline;
    uint32_t _size = 0;
    uint32_t _capacity = INLINE;
};

}  // namespace Engine
