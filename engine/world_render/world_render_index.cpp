/*
 * Caches the scene's mesh renderers and camera, and has each getter refresh them first when the
 * world's structure version has moved.
 */
#include "engine/world_render/world_render_index.h"

#include "engine/core/game_object.h"
#include "engine/world_render/mesh_renderer.h"
#include "engine/world_render/orthographic_camera.h"

namespace Engine {

// A later refresh refills this same vector, so don't hold its elements across structure changes.
const std::vector<Handle<MeshRenderer>>& WorldRenderIndex::Renderers() {
    Refresh();
    return _renderers;
}

OrthographicCamera* WorldRenderIndex::Camera() {
    Refresh();
    return _camera.Get();
}

void WorldRenderIndex::Refresh() {
    if (_version == _world.StructureVersion()) return;
    _version = _world.StructureVersion();
    _renderers.clear();
    for (MeshRenderer* renderer : _world.FindObjectsOfType<MeshRenderer>(false)) _renderers.emplace_back(renderer);
    // Reset first, so no old camera remains when none is enabled.
    _camera.Reset();
    for (OrthographicCamera* camera : _world.FindObjectsOfType<OrthographicCamera>(false))
        if (camera->Enabled()) {
            _camera = camera;
            break;
        }
}

}  // namespace Engine
