#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/ui/graphic.h"  // before button.h, which needs it complete
#include "engine/ui/button.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"

// Editor values of the gallery's paging.
struct ScrollViewSwipeSettings {
    // Change of the content's local position from one page to the next.
    Engine::Vector3 pageStep{-812.0f, 0.0f, 0.0f};
    float moveTime = 0.3f;  // seconds
    Engine::Ease easeType = Engine::Ease::OutQuad;
};

// Pages the add-on page's gallery one screenshot at a time: by the next and
// previous buttons, or by a swipe longer than a fifteenth of the screen's
// width. A shorter swipe brings the content back to the current page. The
// content moves by tweens of its local position, one page step per page.
// A sideways wheel (or Shift with the wheel) pages too, a page a notch; it
// takes the wheel from a scroll view on the same object.
class ScrollViewSwipeController : public Engine::Component,
                                  public Engine::IEndDragHandler,
                                  public Engine::IScrollHandler {
public:
    ScrollViewSwipeController(ScrollViewSwipeSettings settings = ScrollViewSwipeSettings(), Engine::Handle<Engine::RectTransform> contentRect = {},
                              Engine::Handle<Engine::Button> nextButton = {},
                              Engine::Handle<Engine::Button> previousButton = {});

    void Next();
    void Previous();
    void OnEndDrag(const Engine::PointerEventData& event) override;
    bool OnScroll(const Engine::PointerEventData& event, Engine::Vector2 notches) override;

    int32_t CurrentPage() const { return _currentPage; }
    int32_t MaxPage() const { return _maxPage; }
    Engine::Vector3 TargetPosition() const { return _targetPosition; }
    float DragThreshold() const { return _dragThreshould; }

    std::string TypeName() const override { return "ScrollViewSwipeController"; }

protected:
    void Awake() override;
    void Start() override;

private:
    // Tweens the content to the current page's position; a tween already
    // running on it is left to run.
    void Move();

    Engine::Vector3 _pageStep;
    Engine::Handle<Engine::RectTransform> _contentRect;
    float _moveTime;
    Engine::Ease _easeType;
    Engine::Handle<Engine::Button> _nextButton;
    Engine::Handle<Engine::Button> _previousButton;
    int32_t _maxPage = 0;
    int32_t _currentPage = 0;
    Engine::Vector3 _targetPosition;
    float _dragThreshould = 0;
    float _wheelSideways = 0;  // notches not yet turned into a page (touchpads send fractions)
};
