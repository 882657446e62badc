#include "engine/world_render/world_painter.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/render_passes.h"
#include "engine/render/signature_hash.h"
#include "engine/world_render/orthographic_camera.h"

namespace Engine {
namespace {

constexpr float EDGE_SHADE = 0.6f;

SDL_Color ToSdl(Color c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// A point in engine screen pixels (origin bottom-left) in SDL's drawn pixels (origin top-left).
SDL_FPoint Flip(Vector2 p, int screenHeight, float scale) {
    return {p.x * scale, (static_cast<float>(screenHeight) - p.y) * scale};
}

using Quad = std::array<SDL_FPoint, 4>;

void FillPolygon(SDL_Renderer* renderer, const Quad& quad, SDL_Color color) {
    std::array<SDL_Vertex, 4> vertices;
    for (size_t i = 0; i < quad.size(); ++i) vertices[i] = {quad[i], color, {0, 0}};
    static constexpr int INDICES[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), INDICES, 6);
}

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
        result[i] = {c.x + dx * k, c.y + dy * k};
    }
    return result;
}

float EdgeWidth(float size) { return std::clamp(size * 0.08f, 1.0f, 4.0f); }

// A filled disc as one rectangle per pixel row: the software renderer fills
// rectangles much faster than it rasterises triangles.
void FillDisc(SDL_Renderer* renderer, SDL_FPoint c, float r, SDL_Color color, std::vector<SDL_FRect>& rows) {
    rows.clear();
    for (float y = std::floor(c.y - r) + 0.5f; y < c.y + r; y += 1) {
        float dy = y - c.y;
        float half = std::sqrt(std::max(0.0f, r * r - dy * dy));
        if (half > 0) rows.push_back({c.x - half, y - 0.5f, 2 * half, 1});
    }
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectsF(renderer, rows.data(), static_cast<int>(rows.size()));
}

// The quad's box when its sides run along the screen's axes.
bool AxisAligned(const Quad& quad, SDL_FRect& box) {
    const float EPSILON = 0.01f;
    bool aligned = (std::fabs(quad[0].x - quad[1].x) < EPSILON && std::fabs(quad[1].y - quad[2].y) < EPSILON) ||
                   (std::fabs(quad[0].y - quad[1].y) < EPSILON && std::fabs(quad[1].x - quad[2].x) < EPSILON);
    if (!aligned) return false;
    float minX = std::min({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
    float maxX = std::max({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
    float minY = std::min({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
    float maxY = std::max({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
    box = {minX, minY, maxX - minX, maxY - minY};
    return true;
}

void FillQuad(SDL_Renderer* renderer, const Quad& quad, SDL_Color color) {
    SDL_FRect box;
    if (AxisAligned(quad, box)) {
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer, &box);
    } else {
        FillPolygon(renderer, quad, color);
    }
}

}  // namespace

Color WorldPainter::EdgeColor(Color fill) {
    return {fill.r * EDGE_SHADE, fill.g * EDGE_SHADE, fill.b * EDGE_SHADE, fill.a};
}

void WorldPainter::PaintList(SDL_Renderer* renderer, const std::vector<WorldPrimitive>& list, int screenHeight,
                             float scale) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    std::vector<SDL_FRect> rows;
    for (const WorldPrimitive& shape : list) {
        SDL_Color fill = ToSdl(shape.color);
        SDL_Color edge = ToSdl(EdgeColor(shape.color));
        // Blending every pixel of an opaque shape is wasted work in software.
        SDL_SetRenderDrawBlendMode(renderer, fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (shape.kind == WorldPrimitive::Kind::Disc) {
            float radius = shape.radius * scale;
            if (radius <= 0) continue;
            SDL_FPoint c = Flip(shape.center, screenHeight, scale);
            float rim = EdgeWidth(2 * radius);
            FillDisc(renderer, c, radius, edge, rows);
            if (radius > rim) FillDisc(renderer, c, radius - rim, fill, rows);
        } else {
            Quad quad;
            for (size_t i = 0; i < quad.size(); ++i) quad[i] = Flip(shape.corners[i], screenHeight, scale);
            float side = std::min(std::hypot(quad[1].x - quad[0].x, quad[1].y - quad[0].y),
                                  std::hypot(quad[2].x - quad[1].x, quad[2].y - quad[1].y));
            float rim = EdgeWidth(side);
            if (side > 4 * rim) {
                FillQuad(renderer, quad, edge);
                FillQuad(renderer, Inset(quad, rim), fill);
            } else {
                FillQuad(renderer, quad, fill);
            }
        }
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

int WorldPainter::Paint(SDL_Renderer* renderer, World& world) {
    OrthographicCamera* camera = OrthographicCamera::Find(world);
    if (!camera) return 0;
    const Screen& screen = world.GetScreen();
    SDL_Color background = ToSdl(camera->BackgroundColor());
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
    SDL_RenderFillRect(renderer, nullptr);
    Vector2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    std::vector<WorldPrimitive> list = BuildWorldDrawList(world, *camera, size);
    // Drawn at the renderer's scale by the shapes' own geometry: a disc
    // scaled by the renderer would still be filled row by screen-pixel row.
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_RenderSetScale(renderer, 1, 1);
    PaintList(renderer, list, screen.height, scaleY);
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
    struct Installed : FrameSystem {
        explicit Installed(World&) {}
    };
    if (world.FindSystem<Installed>()) return;
    world.System<Installed>();
    world.System<RenderPasses>().AddUnderInterface(
        [](SDL_Renderer* renderer, World& w) { WorldPainter::Paint(renderer, w); }, &WorldPainter::Signature);
}

}  // namespace Engine
