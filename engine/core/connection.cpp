/*
 * Ends a handler's registration when its token goes. Id 0 marks an empty token, so a moved-from or
 * already disconnected one does nothing, and the weak core reference lets a token outlive its
 * signal harmlessly.
 */
#include "engine/core/connection.h"

#include <utility>

#include "engine/core/signal_core.h"

namespace Engine {

Connection::Connection(Connection&& other) noexcept : _core(std::move(other._core)), _id(std::exchange(other._id, 0)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
    // Assigning ends the connection held until now before taking over the other.
    if (this != &other) {
        Disconnect();
        _core = std::move(other._core);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void Connection::Disconnect() {
    if (_id == 0) return;
    if (auto core = _core.lock()) core->Remove(_id);
    _core.reset();
    _id = 0;
}

bool Connection::IsConnected() const {
    auto core = _core.lock();
    return core && core->IsConnected(_id);
}

}  // namespace Engine
