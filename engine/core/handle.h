#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/life_slots.h"

namespace Engine {

// Base of everything a handle can refer to: game objects and components.
// Its life slot reads as dead from the moment its destruction ends, which is
// what handles watch.
class LiveObject {
public:
    LiveObject() : _life(Detail::AcquireLifeSlot()) {}
    LiveObject(const LiveObject&) = delete;
    LiveObject& operator=(const LiveObject&) = delete;
    virtual ~LiveObject() { Detail::ReleaseLifeSlot(_life); }

    const Detail::LifeSlot& Life() const { return _life; }

private:
    Detail::LifeSlot _life;
};

// A non-owning reference to a game object or component. It reads as empty
// once its object has been destroyed (at the end of the frame in which
// Destroy was called), so holders test it before each use instead of keeping
// raw pointers past the current call. Handles may be copied, kept and
// dropped on any thread, also after their object's death.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        if (object) {
            _ptr = object;
            _life = static_cast<const LiveObject*>(object)->Life();
        }
    }
    Handle(T& object) : Handle(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    // The object, or nullptr once it is destroyed.
    T* Get() const { return IsAlive() ? _ptr : nullptr; }
    bool IsAlive() const { return _ptr != nullptr && Detail::IsLive(_life); }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        _ptr = nullptr;
        _life = {};
    }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _ptr = nullptr;
    Detail::LifeSlot _life;
};

}  // namespace Engine
