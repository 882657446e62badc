#pragma once

#include <memory>
#include <type_traits>

namespace Engine {

// Base of everything a handle can refer to: game objects and components.
// The life token dies with the object, which is what handles watch.
class LiveObject {
public:
    LiveObject() : _life(std::make_shared<char>(0)) {}
    LiveObject(const LiveObject&) = delete;
    LiveObject& operator=(const LiveObject&) = delete;
    virtual ~LiveObject() = default;

    std::weak_ptr<char> LifeToken() const { return _life; }

private:
    std::shared_ptr<char> _life;
};

// A non-owning reference to a game object or component. It reads as empty
// once its object has been destroyed (at the end of the frame in which
// Destroy was called), so holders test it before each use instead of keeping
// raw pointers past the current call.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        if (object) {
            _ptr = object;
            _life = static_cast<const LiveObject*>(object)->LifeToken();
        }
    }
    Handle(T& object) : Handle(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    // The object, or nullptr once it is destroyed.
    T* Get() const { return _life.expired() ? nullptr : _ptr; }
    bool IsAlive() const { return !_life.expired() && _ptr != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        _ptr = nullptr;
        _life.reset();
    }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _ptr = nullptr;
    std::weak_ptr<char> _life;
};

}  // namespace Engine
