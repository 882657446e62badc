#include "engine/core/component_connections.h"

#include <algorithm>
#include <memory>

#include "engine/core/component.h"

namespace Engine {

void ComponentConnections::Keep(Component& owner, Connection connection) {
    auto* connections = owner.FindAttachment<ComponentConnections>();
    if (!connections) {
        auto made = std::make_unique<ComponentConnections>();
        connections = made.get();
        owner.AddAttachment(std::move(made));
    }
    connections->Add(std::move(connection));
}

void ComponentConnections::Add(Connection connection) {
    // An owner that outlives many signals (buttons of pages that come and
    // go) must not collect their ended connections for ever.
    if (_connections.size() >= _pruneAt) {
        std::erase_if(_connections, [](const Connection& c) { return !c.IsConnected(); });
        _pruneAt = std::max<size_t>(8, _connections.size() * 2);
    }
    _connections.push_back(std::move(connection));
}

void ComponentConnections::OnOwnerDestroyed() noexcept {
    // Handlers go as they are disconnected; one that connects anew while it
    // goes must not find the list half cleared.
    std::vector<Connection> ending;
    ending.swap(_connections);
    ending.clear();
}

}  // namespace Engine
