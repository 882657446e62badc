#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/component_attachment.h"
#include "engine/core/connection.h"

namespace Engine {

class Component;

// The connections bound to a component: they end right after its OnDestroy,
// so a handler that uses the component never runs on a destroyed one.
class ComponentConnections : public ComponentAttachment {
public:
    // Main thread. Keeps `connection` until `owner` is destroyed.
    static void Keep(Component& owner, Connection connection);

    void OnOwnerDestroyed() noexcept override;
    size_t Count() const { return _connections.size(); }

private:
    void Add(Connection connection);

    std::vector<Connection> _connections;
    size_t _pruneAt = 8;  // ended ones are dropped when the list has grown to this
};

}  // namespace Engine
