#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/navigation/nav_mesh_agent.h"

// Sends the navigation agent on its own object to a destination.
class Pathfinding : public Engine::Component {
public:
    // Does nothing when the object has no agent.
    void SetDestination(Engine::Vector3 destination);

    std::string TypeName() const override { return "Pathfinding"; }

protected:
    void Start() override;

private:
    Engine::Handle<Engine::NavMeshAgent> agent;
};
