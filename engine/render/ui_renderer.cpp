/*
 * Paints one frame per Draw call: a black clear, the world's passes, then the interface elements
 * in draw order. DrawElement sets the clip for an element, then sends its image to DrawImage and
 * its text to DrawLabel. Rects stay in screen pixels with a bottom-left origin until ToSdl flips
 * and scales them for SDL. The SDL renderer keeps its clip, blend mode and draw colour between
 * calls, and textures keep their colour and alpha mods, so a leftover value from one element would
 * show up in the next.
 */
#include "engine/render/ui_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/picture_cache.h"
#include "engine/render/render_passes.h"
#include "engine/render/text_cache.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"

namespace Engine {
namespace {

// Larger scaled pictures are stretched while drawn rather than kept.
constexpr int MAX_PRESCALED_PIXELS = 2048 * 2048;

// Clamping comes first because a value over 1 would wrap in eight bits: 1.2 gives 306, which would
// be stored as 50. Rounding makes 0.5 into 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

// A rect in screen pixels (origin bottom-left) as an SDL rect in drawn
// pixels (origin top-left).
SDL_FRect ToSdl(const Rect& r, int screenHeight, float scale) {
    // SDL wants the top edge, hence YMax. On a screen 800 high at scale 0.5, a rect with y 100 and
    // height 50 gets its top at (800 - 150) * 0.5 = 325 and a height of 25.
    return {r.x * scale, (static_cast<float>(screenHeight) - r.YMax()) * scale, r.width * scale, r.height * scale};
}

// The part `part` of the local rect `whole`, placed in the screen box `box`.
Rect SubRect(const Rect& whole, const Rect& part, const Rect& box) {
    // An empty local rect has no proportions to divide by, so the whole box stands in for the
    // part.
    if (whole.width <= 0 || whole.height <= 0) return box;
    // With a whole of x -100 and width 200, a part of x -100 and width 50, and a box of x 300 and
    // width 400, sx is 2 and the result starts at 300 with width 100.
    float sx = box.width / whole.width, sy = box.height / whole.height;
    return {box.x + (part.x - whole.x) * sx, box.y + (part.y - whole.y) * sy, part.width * sx, part.height * sy};
}

void FillRect(SDL_Renderer* renderer, const SDL_FRect& r, Color c, float alpha) {
    Uint8 a = Channel(c.a * alpha);
    // Blending an opaque colour gives the colour itself; the software
    // renderer writes it far faster without the blend.
    SDL_SetRenderDrawBlendMode(renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, Channel(c.r), Channel(c.g), Channel(c.b), a);
    SDL_RenderFillRectF(renderer, &r);
    // DrawMissingPicture and the outline in DrawLabel do not set a blend mode themselves; they
    // count on blending being left on here.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// Magenta and black squares: a picture that could not be read.
void DrawMissingPicture(SDL_Renderer* renderer, const SDL_FRect& r, float alpha) {
    // A quarter of the shorter side, but at least 8 pixels: a 100 by 60 box gets cells of 15. A 20
    // by 20 box gets cells of 8, and the last row and column are trimmed to 4 so nothing spills
    // over the edge.
    const float cell = std::max(8.0f, std::min(r.w, r.h) / 4);
    Uint8 a = Channel(alpha);
    for (float y = 0; y < r.h; y += cell)
        for (float x = 0; x < r.w; x += cell) {
            bool odd = (static_cast<int>(x / cell) + static_cast<int>(y / cell)) % 2 != 0;
            SDL_SetRenderDrawColor(renderer, odd ? 0 : 255, 0, odd ? 0 : 255, a);
            SDL_FRect c{r.x + x, r.y + y, std::min(cell, r.w - x), std::min(cell, r.h - y)};
            SDL_RenderFillRectF(renderer, &c);
        }
}

}  // namespace

UiRenderer::UiRenderer(SDL_Renderer* renderer, std::string assetsRoot)
    : _renderer(renderer),
      _pictures(std::make_unique<PictureCache>(renderer, assetsRoot)),
      _texts(std::make_unique<TextCache>(renderer, assetsRoot)) {
    SDL_RendererInfo info;
    // The flags are read only if the query succeeded; on failure the renderer is treated as not
    // being a software one.
    _prescale = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

UiRenderer::~UiRenderer() = default;

void UiRenderer::Draw(World& world, float scale) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // The passes are optional. Scale, clip and blend mode are put back after them because elements
    // are already converted to drawn pixels by ToSdl: a render scale left at 0.5 would shrink them
    // twice.
    if (const RenderPasses* passes = world.FindSystem<RenderPasses>()) {
        // Passes draw in screen pixels; the renderer scales them.
        SDL_RenderSetScale(_renderer, scale, scale);
        passes->DrawUnderInterface(_renderer, world);
        SDL_RenderSetScale(_renderer, 1, 1);
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }
    const int screenHeight = world.GetScreen().height;
    // Only what can reach the screen is visited (and so asks for its texts and pictures).
    const Rect screen{0, 0, static_cast<float>(world.GetScreen().width), static_cast<float>(screenHeight)};
    UiTree::VisitInDrawOrder(world, screen,
                             [&](const UiElement& element) { DrawElement(element, screenHeight, scale); });
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Both caches are told of the frame's end only after the visit, when no element will ask them
    // for a text or picture again.
    _texts->EndFrame();
    _pictures->EndFrame();
}

void UiRenderer::DrawElement(const UiElement& element, int screenHeight, float scale) {
    if (element.alpha <= 0) return;
    const GameObject& object = *element.object;
    auto* image = object.GetComponent<Image>();
    auto* text = object.GetComponent<Text>();
    // Elements with nothing enabled to draw leave before the clip is touched.
    if ((!image || !image->Enabled()) && (!text || !text->Enabled())) return;
    if (!SetClip(element, screenHeight, scale)) return;
    // The image goes first so that a label on the same object lies over it.
    if (image && image->Enabled()) DrawImage(*image, element, screenHeight, scale);
    if (text && text->Enabled() && !text->GetText().empty()) DrawLabel(*text, element, screenHeight, scale);
}

bool UiRenderer::SetClip(const UiElement& element, int screenHeight, float scale) {
    if (!element.clipped) {
        // The clip of the element drawn before is still set, so an unclipped element has to remove
        // it.
        SDL_RenderSetClipRect(_renderer, nullptr);
        return true;
    }
    // The old clip stays in force here, which is harmless because DrawElement draws nothing after
    // a false.
    if (element.clipRect.width <= 0 || element.clipRect.height <= 0) return false;
    SDL_FRect clip = ToSdl(element.clipRect, screenHeight, scale);
    // Edges are rounded outwards so that partly covered pixels stay visible: a clip from 10.4 to
    // 20.2 becomes 10 to 21, a width of 11.
    SDL_Rect pixels{static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)), 0, 0};
    pixels.w = static_cast<int>(std::ceil(clip.x + clip.w)) - pixels.x;
    pixels.h = static_cast<int>(std::ceil(clip.y + clip.h)) - pixels.y;
    SDL_RenderSetClipRect(_renderer, &pixels);
    return true;
}

void UiRenderer::DrawImage(const Image& image, const UiElement& element, int screenHeight, float scale) {
    const Rect local = element.rect->GetRect();
    Color color = image.DrawColor();
    float alpha = element.alpha;
    SDL_FRect dst = ToSdl(SubRect(local, image.FilledLocalRect(), element.screenRect), screenHeight, scale);
    // Written as a negated "all above zero" so that a NaN in the alpha or the size also returns,
    // since comparisons with NaN are false.
    if (!(color.a * alpha > 0 && dst.w > 0 && dst.h > 0)) return;
    const SpritePtr& sprite = image.GetSprite();
    if (!sprite || !sprite->Texture()) return FillRect(_renderer, dst, color, alpha);
    const PictureCache::Picture& picture = _pictures->Get(sprite->Texture()->assetPath);
    // The placeholder takes only the element's alpha; the image's own colour plays no part in it.
    if (!picture.texture) return DrawMissingPicture(_renderer, dst, alpha);
    DrawPicture(picture, *sprite->Texture(), image.FilledSpriteRect(), dst, color, alpha, scale);
}

void UiRenderer::DrawPicture(const PictureCache::Picture& picture, const Texture2D& declared, const Rect& spriteRect,
                             const SDL_FRect& dst, Color color, float alpha, float scale) {
    // Sprite rects are in the texture's declared pixels, origin bottom-left;
    // scale them to the decoded picture in case the two sizes differ.
    float kx = declared.width > 0 ? float(picture.width) / declared.width : 1;
    float ky = declared.height > 0 ? float(picture.height) / declared.height : 1;
    // The vertical flip happens in decoded pixels. With a declared height of 512 and a decoded one
    // of 1024, ky is 2, and a sprite rect at y 0 with height 128 starts at row 1024 - 256 = 768.
    SDL_Rect src{static_cast<int>(std::lround(spriteRect.x * kx)),
                 static_cast<int>(std::lround(picture.height - spriteRect.YMax() * ky)),
                 static_cast<int>(std::lround(spriteRect.width * kx)),
                 static_cast<int>(std::lround(spriteRect.height * ky))};
    SDL_Texture* texture = picture.texture;
    // Both edges are rounded, not the size, so neighbours sharing an edge meet without a gap. With
    // x 10.4 and w 10.4 the edges are 10 and 21, and a neighbour starting at 20.8 also begins at
    // 21.
    SDL_Rect pixels{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
                    static_cast<int>(std::lround(dst.x + dst.w)) - static_cast<int>(std::lround(dst.x)),
                    static_cast<int>(std::lround(dst.y + dst.h)) - static_cast<int>(std::lround(dst.y))};
    bool scaled = pixels.w != src.w || pixels.h != src.h;
    bool prescale = (_prescale || scale != 1) && scaled;
    if (prescale && pixels.w > 0 && pixels.h > 0 && pixels.w * pixels.h <= MAX_PRESCALED_PIXELS) {
        // When no copy can be had, the original texture and source rect stay in place and the
        // picture is stretched while drawn.
        if (SDL_Texture* copy =
                _pictures->Scaled(declared.assetPath, src.x, src.y, src.w, src.h, pixels.w, pixels.h)) {
            texture = copy;
            // The copy holds just the sprite's part at its final size, so the source starts at its
            // corner.
            src = {0, 0, pixels.w, pixels.h};
        }
    }
    // The texture comes from a cache and may be drawn again with another tint, so both mods are
    // set before each copy, even for plain white.
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a * alpha));
    if (src.w > 0 && src.h > 0) {
        // A prescaled copy goes to the whole-pixel rect it was made for, so its pixels map one to
        // one. The original keeps the fractional rect.
        if (texture == picture.texture)
            SDL_RenderCopyF(_renderer, texture, &src, &dst);
        else
            SDL_RenderCopy(_renderer, texture, &src, &pixels);
    }
}

void UiRenderer::DrawLabel(const Text& label, const UiElement& element, int screenHeight, float scale) {
    const Rect local = element.rect->GetRect();
    const Rect& box = element.screenRect;
    Color color = label.DrawColor();
    float alpha = element.alpha * color.a;
    if (alpha <= 0) return;
    // Zero means no wrapping, so a wrapping label narrower than half a pixel is raised to 1. The
    // width is in drawn pixels: 200 units at scale 0.5 wrap at 100.
    int wrap = label.Wrap() ? std::max(1, static_cast<int>(std::lround(local.width * scale))) : 0;
    const TextCache::Rendered& rendered = _texts->Get(label, wrap, scale);
    if (!rendered.texture) {
        // No texture with the font present means there is nothing to show, and the label is left
        // out silently.
        if (_texts->FontMissing(label.Bold())) {
            SDL_FRect outline = ToSdl(box, screenHeight, scale);
            SDL_SetRenderDrawColor(_renderer, Channel(color.r), Channel(color.g), Channel(color.b), Channel(alpha));
            SDL_RenderDrawRectF(_renderer, &outline);
        }
        return;
    }
    // The label is laid out in local units and scaled with its rect; it
    // was rasterised at the drawn size, so its pixels are drawn pixels.
    float sx = local.width > 0 ? box.width / local.width : 1;
    // These factors hold only the rect's own stretch: a local width of 100 shown in a box of 150
    // gives 1.5. The drawing scale is already in the rendered size and must not be applied again.
    float sy = local.height > 0 ? box.height / local.height : 1;
    SDL_FRect area = ToSdl(box, screenHeight, scale);
    float w = rendered.width * sx, h = rendered.height * sy;
    Vector2 f = AnchorFraction(label.Alignment());
    // The fractions share out the space left over; y is flipped because SDL counts downwards, so
    // f.y = 1 puts the label at the top. A label larger than its box sticks out: at f.x 0.5, a
    // width of 120 in 100 starts 10 pixels to the left.
    SDL_FRect dst{area.x + (area.w - w) * f.x, area.y + (area.h - h) * (1 - f.y), w, h};
    if (sx == 1 && sy == 1) {
        // Whole pixels keep unscaled glyphs sharp.
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
    }
    // A coloured texture has its own colours, and a white mod leaves them as they are. It still
    // has to be set, as the mod from an earlier draw would persist.
    if (rendered.coloured)
        SDL_SetTextureColorMod(rendered.texture, 255, 255, 255);
    else
        SDL_SetTextureColorMod(rendered.texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(rendered.texture, Channel(alpha));
    SDL_RenderCopyF(_renderer, rendered.texture, nullptr, &dst);
}

}  // namespace Engine
