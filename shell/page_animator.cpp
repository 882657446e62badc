/*
 * Moves page rects between positions given as fractions of the canvas, using tweens. Opening
 * slides first put the page at its start position, while closing slides leave from wherever the
 * page stands and use only the end position. Awake must run first, because it finds the canvas
 * rect that gives the scale.
 */
#include "shell/page_animator.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

void PageAnimator::Awake() { _canvasRect = &Engine::RectTransform::Of(GetGameObject()); }

void PageAnimator::Open(Engine::RectTransform& pageRect) {
    PlaceAtStart(pageRect, _positionAnimationParameters.OpenAnimationParameter());
    StartAnimation(pageRect, _positionAnimationParameters.OpenAnimationParameter());
}

void PageAnimator::ReturnOpen(Engine::RectTransform& pageRect) {
    PlaceAtStart(pageRect, _positionAnimationParameters.ReturnOpenAnimationParameter());
    StartAnimation(pageRect, _positionAnimationParameters.ReturnOpenAnimationParameter());
}

void PageAnimator::Close(Engine::RectTransform& pageRect) {
    CloseWith(pageRect, _positionAnimationParameters.CloseAnimationParameter());
}

void PageAnimator::ReturnClose(Engine::RectTransform& pageRect) {
    CloseWith(pageRect, _positionAnimationParameters.ReturnCloseAnimationParameter());
}

void PageAnimator::PlaceAtStart(Engine::RectTransform& rect, const PositionAnimationParameter& parameter) {
    // A rect takes its anchored place at its first sync; sync first so that
    // the start position set here is the one that stays.
    rect.Sync();
    rect.GetTransform().SetLocalPosition(Scaled(parameter.AnimationStartPosition()));
}

void PageAnimator::CloseWith(Engine::RectTransform& rect, const PositionAnimationParameter& parameter) {
    // The page may be destroyed before its slide completes; a handle then comes back empty, where
    // a captured reference would dangle.
    Engine::Handle<Engine::GameObject> page(rect.GetGameObject());
    StartAnimation(rect, parameter).OnComplete([page] {
        if (Engine::GameObject* object = page.Get()) object->GetWorld().Destroy(*object);
    });
}

Engine::Tween& PageAnimator::StartAnimation(Engine::RectTransform& rect, const PositionAnimationParameter& parameter) {
    // A closing page has not been through PlaceAtStart in this call, so it is synced here before
    // the tween moves it.
    rect.Sync();
    return GetWorld().System<Engine::Tweens>().MoveLocal(rect.GetTransform(), Scaled(parameter.AnimationEndPosition()),
                                                         _animationDuration);
}

// On a 1080 x 1920 canvas, (1, 0) becomes (1080, 0, 0) and (-1, 0) becomes (-1080, 0, 0).
Engine::Vector3 PageAnimator::Scaled(Engine::Vector2 position) const {
    Engine::Vector2 size = GetCanvasSize();
    return {position.x * size.x, position.y * size.y, 0};
}

Engine::Vector2 PageAnimator::GetCanvasSize() const {
    // The size is read when a slide starts, so a later canvas resize does not change the target of
    // a running slide.
    if (Engine::RectTransform* canvas = _canvasRect.Get()) return canvas->Size();
    return {};
}
