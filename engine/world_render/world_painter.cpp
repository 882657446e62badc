/*
 * Paints the world's shapes on a canvas of the renderer's output size and then copies the canvas
 * to the renderer. Paint finds the camera, sizes and clears the canvas, builds the draw list and
 * fills each shape twice where there is room: first whole in the edge colour, then smaller in its
 * own. Signature builds the same list but hashes it instead of drawing. InstallWorldRenderPass
 * hands both to the world's render passes.
 */
#include "engine/world_render/world_painter.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/core/world.h"
#include "engine/render/render_passes.h"
#include "engine/render/signature_hash.h"
#include "engine/world_render/orthographic_camera.h"

namespace Engine {
namespace {

constexpr float EDGE_SHADE = 0.6f;

// Channels are clamped before scaling, so values outside 0 to 1 cannot wrap in a byte; 0.5 becomes
// 127.5 and rounds to 128.
SDL_Color ToSdl(Color c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// A point in engine screen pixels (origin bottom-left) in SDL's drawn pixels (origin top-left).
SDL_FPoint Flip(Vector2 p, int screenHeight, float scale) {
    // The height is in unscaled screen pixels, so the flip comes before the scaling: y 100 on a
    // 600 high screen at scale 2 lands at 1000.
    return {p.x * scale, (static_cast<float>(screenHeight) - p.y) * scale};
}

using Quad = std::array<SDL_FPoint, 4>;

// The quad shrunk towards its centre by `inset` pixels on every side (at most to a point).
Quad Inset(const Quad& quad, float inset) {
    SDL_FPoint c{0, 0};
    for (const SDL_FPoint& p : quad) c.x += p.x / quad.size(), c.y += p.y / quad.size();
    Quad result;
    for (size_t i = 0; i < quad.size(); ++i) {
        float dx = quad[i].x - c.x, dy = quad[i].y - c.y;
        float length = std::sqrt(dx * dx + dy * dy);
        // Corners sit sqrt(2) x inset further out than the edges for square shapes.
        float k = length > 0 ? std::max(0.0f, 1 - inset * 1.41421356f / length) : 0;
        // For a square of side 100 and an inset of 4, length is 70.7 and k is 0.92, which leaves a
        // square of side 92.
        result[i] = {c.x + dx * k, c.y + dy * k};
    }
    return result;
}

// Eight percent of the size, held between 1 and 4 pixels: 10 gives 1, 30 gives 2.4, 100 gives 4.
float EdgeWidth(float size) { return std::clamp(size * 0.08f, 1.0f, 4.0f); }

// The quad's box when its sides run along the screen's axes.
bool AxisAligned(const Quad& quad, SDL_FRect& box) {
    const float EPSILON = 0.01f;
    // Two adjoining sides are tested, in either order, so quarter turns pass too. The other two
    // sides are taken to run parallel to them, as they do in a parallelogram.
    bool aligned = (std::fabs(quad[0].x - quad[1].x) < EPSILON && std::fabs(quad[1].y - quad[2].y) < EPSILON) ||
                   (std::fabs(quad[0].y - quad[1].y) < EPSILON && std::fabs(quad[1].x - quad[2].x) < EPSILON);
    if (!aligned) return false;
    // Turns and mirrored scales change which corner comes first, so the box is taken from all
    // four.
    float minX = std::min({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
    float maxX = std::max({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
    float minY = std::min({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
    float maxY = std::max({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
    box = {minX, minY, maxX - minX, maxY - minY};
    return true;
}

// Boxes fill as rectangles, which are much cheaper than triangles.
void FillQuad(WorldCanvas& canvas, const Quad& quad, const SDL_Color& color) {
    SDL_FRect box;
    if (AxisAligned(quad, box))
        canvas.FillRects(&box, 1, color);
    else
        canvas.FillQuad(quad.data(), color);
}

}  // namespace

Color WorldPainter::EdgeColor(Color fill) {
    return {fill.r * EDGE_SHADE, fill.g * EDGE_SHADE, fill.b * EDGE_SHADE, fill.a};
}

WorldPainter::WorldPainter(WorldCanvas::Fills fills) : _canvas(fills) {}

WorldPainter::~WorldPainter() = default;

// A filled disc as one rectangle per pixel row.
void WorldPainter::FillDisc(const SDL_FPoint& c, float r, const SDL_Color& color) {
    _rows.clear();
    // Samples each pixel row at its middle: a centre at y 10 with radius 2 gives rows at 8.5, 9.5,
    // 10.5 and 11.5, with half widths of about 1.32, 1.94, 1.94 and 1.32.
    for (float y = std::floor(c.y - r) + 0.5f; y < c.y + r; y += 1) {
        float dy = y - c.y;
        // The first row's middle can lie above the disc, which makes the difference negative; it
        // becomes 0 and the row is dropped.
        float half = std::sqrt(std::max(0.0f, r * r - dy * dy));
        if (half > 0) _rows.push_back({c.x - half, y - 0.5f, 2 * half, 1});
    }
    // The rows do not overlap, so a see-through colour blends only once within a disc.
    _canvas.FillRects(_rows.data(), static_cast<int>(_rows.size()), color);
}

void WorldPainter::PaintDisc(const WorldPrimitive& shape, int screenHeight, float scale) {
    float radius = shape.radius * scale;
    if (radius <= 0) return;
    SDL_FPoint c = Flip(shape.center, screenHeight, scale);
    float rim = EdgeWidth(2 * radius);
    FillDisc(c, radius, ToSdl(EdgeColor(shape.color)));
    // A disc no wider than its rim stays wholly in the edge colour: radius 0.5 has a rim of 1.
    if (radius > rim) FillDisc(c, radius - rim, ToSdl(shape.color));
}

void WorldPainter::PaintQuad(const WorldPrimitive& shape, int screenHeight, float scale) {
    Quad quad;
    for (size_t i = 0; i < quad.size(); ++i) quad[i] = Flip(shape.corners[i], screenHeight, scale);
    // The shorter side sets the rim, so a long thin box is not swallowed by its edge.
    float side = std::min(std::hypot(quad[1].x - quad[0].x, quad[1].y - quad[0].y),
                          std::hypot(quad[2].x - quad[1].x, quad[2].y - quad[1].y));
    float rim = EdgeWidth(side);
    // The rim is at least 1 pixel, so quads with a side of 4 or less are filled plainly in their
    // own colour. Above that the test holds: side 5 has a rim of 1, side 100 a rim of 4.
    if (side > 4 * rim) {
        FillQuad(_canvas, quad, ToSdl(EdgeColor(shape.color)));
        FillQuad(_canvas, Inset(quad, rim), ToSdl(shape.color));
    } else {
        FillQuad(_canvas, quad, ToSdl(shape.color));
    }
}

void WorldPainter::PaintList(const std::vector<WorldPrimitive>& list, int screenHeight, float scale) {
    for (const WorldPrimitive& shape : list) {
        if (shape.kind == WorldPrimitive::Kind::Disc)
            PaintDisc(shape, screenHeight, scale);
        else
            PaintQuad(shape, screenHeight, scale);
    }
}

int WorldPainter::Paint(SDL_Renderer* renderer, World& world) {
    OrthographicCamera* camera = OrthographicCamera::Find(world);
    if (!camera) return 0;
    int width = 0, height = 0;
    // Without a camera or a canvas of the right size, the target is left untouched.
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || !_canvas.Resize(width, height)) return 0;
    const Screen& screen = world.GetScreen();
    _canvas.Clear(ToSdl(camera->BackgroundColor()));
    Vector2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    std::vector<WorldPrimitive> list = BuildWorldDrawList(world, *camera, size);
    // Painted at the renderer's scale by the shapes' own geometry and copied
    // one to one: a disc scaled by the renderer would still be filled row by
    // screen-pixel row.
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    // One factor serves both axes, so discs stay round.
    PaintList(list, screen.height, scaleY);
    // The canvas already has output pixels, so the renderer's scale must be 1 during the copy. It
    // was read beforehand and is put back afterwards for later drawing.
    SDL_RenderSetScale(renderer, 1, 1);
    _canvas.CopyTo(renderer);
    SDL_RenderSetScale(renderer, scaleX, scaleY);
    return static_cast<int>(list.size());
}

uint64_t WorldPainter::Signature(World& world) {
    OrthographicCamera* camera = OrthographicCamera::Find(world);
    if (!camera) return 0;
    const Screen& screen = world.GetScreen();
    std::vector<WorldPrimitive> list =
        BuildWorldDrawList(world, *camera, {static_cast<float>(screen.width), static_cast<float>(screen.height)});
    SignatureHash hash;
    hash.Add(camera->BackgroundColor());
    // The height is not hashed, since it shows only through the order of the list. Fields a kind
    // does not use keep their defaults and add nothing that varies.
    for (const WorldPrimitive& shape : list) {
        hash.Add(shape.kind);
        for (Vector2 p : shape.corners) hash.Add(p);
        hash.Add(shape.center);
        hash.Add(shape.radius);
        hash.Add(shape.color);
    }
    return hash.Value();
}

void InstallWorldRenderPass(World& world) {
    // A marker without work of its own: its presence among the world's systems records that the
    // pass was added.
    struct Installed : FrameSystem {
        explicit Installed(World&) {}
    };
    if (world.FindSystem<Installed>()) return;
    world.System<Installed>();
    // The callback shares ownership, so the painter and its canvas live on between frames.
    auto painter = std::make_shared<WorldPainter>();
    world.System<RenderPasses>().AddUnderInterface(
        [painter](SDL_Renderer* renderer, World& w) { painter->Paint(renderer, w); }, &WorldPainter::Signature);
}

}  // namespace Engine
