/*
 * Reduces what a world would draw to one hash: the screen size, then the passes under the
 * interface, then the visible elements in draw order. The hash depends on order, so two elements
 * that swap places in the drawing change the result. AddElement leaves out whatever does not
 * affect the pixels, which keeps the signature steady while hidden things change.
 */
#include "engine/render/draw_signature.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_passes.h"
#include "engine/render/signature_hash.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"

namespace Engine {
namespace {

void AddElement(SignatureHash& hash, const UiElement& element) {
    const GameObject& object = *element.object;
    auto* image = object.GetComponent<Image>();
    auto* text = object.GetComponent<Text>();
    bool drawsImage = image && image->Enabled();
    bool drawsText = text && text->Enabled() && !text->GetText().empty();
    // An element that draws nothing adds nothing, so moving a fully transparent box or a label
    // with empty text causes no redraw.
    if (element.alpha <= 0 || (!drawsImage && !drawsText)) return;
    hash.Add(element.screenRect);
    hash.Add(element.alpha);
    hash.Add(element.clipped);
    if (element.clipped) hash.Add(element.clipRect);
    hash.Add(element.rect->GetRect());
    if (drawsImage) {
        // The tags 'i' and 't' mark which group of values follows, so an image's values are kept
        // apart from a label's.
        hash.Add('i');
        hash.Add(image->DrawColor());
        hash.Add(image->FilledLocalRect());
        const SpritePtr& sprite = image->GetSprite();
        if (sprite && sprite->Texture()) {
            hash.Add(sprite->Texture()->assetPath);
            hash.Add(sprite->Texture()->width);
            hash.Add(sprite->Texture()->height);
            hash.Add(image->FilledSpriteRect());
        }
    }
    if (drawsText) {
        hash.Add('t');
        hash.Add(text->GetText());
        hash.Add(text->DrawColor());
        hash.Add(text->FontSize());
        hash.Add(text->Bold());
        hash.Add(text->Wrap());
        hash.Add(text->Alignment());
    }
}

}  // namespace

std::optional<uint64_t> DrawSignature::Of(World& world) {
    SignatureHash hash;
    const Screen& screen = world.GetScreen();
    hash.Add(screen.width);
    hash.Add(screen.height);
    if (const RenderPasses* passes = world.FindSystem<RenderPasses>()) {
        std::optional<uint64_t> under = passes->SignatureUnderInterface(world);
        // One pass without a signature makes the whole frame unknown, so the interface is not
        // walked at all.
        if (!under) return std::nullopt;
        hash.Add(*under);
    }
    const Rect area{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    UiTree::VisitInDrawOrder(world, area, [&](const UiElement& element) { AddElement(hash, element); });
    return hash.Value();
}

}  // namespace Engine
