#pragma once

#include <cstdint>
#include <memory>

namespace Engine {

namespace Detail {
class SignalCore;
}

// A handler's place in a signal. It disconnects when it goes (or on
// Disconnect): once that has returned, the handler does not run again, and if
// it was running on another thread at that moment, it has returned too.
// Move-only. A connection that outlives its signal does nothing.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<Detail::SignalCore> core, uint64_t id) : _core(std::move(core)), _id(id) {}
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect();
    bool IsConnected() const;

private:
    std::weak_ptr<Detail::SignalCore> _core;
    uint64_t _id = 0;
};

}  // namespace Engine
