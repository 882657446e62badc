#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace Engine {

class MeshRenderer;
class OrthographicCamera;

// What the world painter reads from the scene, gathered again only when the
// scene's structure changed (World::StructureVersion: objects made, moved,
// activated, destroyed, components added, enabled, disabled, destroyed). A
// walk of a crowded tree with a type test per component costs more than the
// painting itself, and the painter and its signature read it every frame.
class WorldRenderIndex : public FrameSystem {
public:
    explicit WorldRenderIndex(World& world) : _world(world) {}

    // The world's index, made on first use.
    static WorldRenderIndex& Of(World& world) { return world.System<WorldRenderIndex>(); }

    // The mesh renderers of active objects, enabled or not, depth first.
    const std::vector<Handle<MeshRenderer>>& Renderers();
    // The first enabled camera on an active object, depth first; null when there is none.
    OrthographicCamera* Camera();

private:
    void Refresh();

    World& _world;
    uint64_t _version = 0;  // the structure the lists were gathered from; 0: never
    std::vector<Handle<MeshRenderer>> _renderers;
    Handle<OrthographicCamera> _camera;
};

}  // namespace Engine
