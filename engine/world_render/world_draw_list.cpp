/*
 * Turns the scene's mesh renderers into a flat list of screen-space shapes for the painter. Each
 * renderer from the world's index is projected through the camera into a quad or a disc, dropped
 * if it falls outside the screen, and finally sorted by height, so that painting the list front to
 * back in memory puts higher objects on top.
 */
#include "engine/world_render/world_draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/world_render/mesh_renderer.h"
#include "engine/world_render/orthographic_camera.h"
#include "engine/world_render/world_render_index.h"

namespace Engine {
namespace {

// A box that only touches the screen's edge still counts as visible: a maxX of 0 stays, one of
// -0.1 goes.
bool OffScreen(float minX, float minY, float maxX, float maxY, Vector2 screen) {
    return maxX < 0 || maxY < 0 || minX > screen.x || minY > screen.y;
}

}  // namespace

std::vector<WorldPrimitive> BuildWorldDrawList(World& world, const OrthographicCamera& camera, Vector2 screenSize) {
    std::vector<WorldPrimitive> list;
    const float ppu = camera.PixelsPerUnit(screenSize.y);
    for (const Handle<MeshRenderer>& handle : WorldRenderIndex::Of(world).Renderers()) {
        // The index is gathered anew only on structure changes and also holds disabled renderers,
        // so both cases are skipped here.
        MeshRenderer* renderer = handle.Get();
        if (!renderer || !renderer->Enabled()) continue;
        const Transform& t = renderer->GetTransform();
        WorldPrimitive shape;
        shape.color = renderer->CurrentMaterial().color;
        Vector3 origin = t.Position();
        shape.height = origin.y;
        switch (renderer->Shape()) {
            case MeshShape::Cube:
            case MeshShape::Plane: {
                shape.kind = WorldPrimitive::Kind::Quad;
                // Neighbouring corners share a side; the painter's side lengths and its rectangle
                // test depend on this order.
                const Vector3 local[4] = {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
                float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
                for (int i = 0; i < 4; ++i) {
                    Vector2 p = camera.WorldToScreen(t.TransformPoint(local[i]), screenSize);
                    shape.corners[i] = p;
                    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
                }
                // Goes on to the next renderer, past the push_back below; the break only leaves
                // the switch.
                if (OffScreen(minX, minY, maxX, maxY, screenSize)) continue;
                break;
            }
            case MeshShape::Sphere:
            case MeshShape::Capsule: {
                shape.kind = WorldPrimitive::Kind::Disc;
                Vector3 scale = t.LossyScale();
                shape.center = camera.WorldToScreen(origin, screenSize);
                // A scale of (2, 1, -3) at 50 pixels per unit gives 0.5 * 3 * 50 = 75 pixels;
                // mirrored scales count by size.
                shape.radius = 0.5f * std::max(std::fabs(scale.x), std::fabs(scale.z)) * ppu;
                const Vector2 c = shape.center;
                const float r = shape.radius;
                if (OffScreen(c.x - r, c.y - r, c.x + r, c.y + r, screenSize)) continue;
                break;
            }
        }
        list.push_back(shape);
    }
    // Must be stable, or shapes of equal height could swap places.
    std::stable_sort(list.begin(), list.end(),
                     [](const WorldPrimitive& a, const WorldPrimitive& b) { return a.height < b.height; });
    return list;
}

}  // namespace Engine
