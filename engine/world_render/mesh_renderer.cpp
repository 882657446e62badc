/*
 * Keeps a shared material and the one in use, which are the same object until GetMaterial() makes
 * a copy.
 */
#include "engine/world_render/mesh_renderer.h"

namespace Engine {

MeshRenderer::MeshRenderer() : MeshRenderer(std::make_shared<Material>()) {}

MeshRenderer::MeshRenderer(std::shared_ptr<Material> shared, MeshShape shape)
    : _shared(shared ? std::move(shared) : std::make_shared<Material>()), _material(_shared), _shape(shape) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _shared = material ? std::move(material) : std::make_shared<Material>();
    _material = _shared;
    _ownsCopy = false;
}

Material& MeshRenderer::GetMaterial() {
    if (!_ownsCopy) {
        // Copied from the shared material as it is now; later changes to that one no longer reach
        // this renderer.
        _material = std::make_shared<Material>(*_shared);
        _material->name = _shared->name + " (Instance)";
        _ownsCopy = true;
    }
    return *_material;
}

}  // namespace Engine
