#include "catalogue/scroll_view_swipe_controller.h"

#include <cmath>

#include "catalogue/catalogue_dump_fields.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/scroll_view.h"

ScrollViewSwipeController::ScrollViewSwipeController(ScrollViewSwipeSettings settings, Engine::Handle<Engine::RectTransform> contentRect,
                                                     Engine::Handle<Engine::Button> nextButton,
                                                     Engine::Handle<Engine::Button> previousButton)
    : _pageStep(settings.pageStep),
      _contentRect(contentRect),
      _moveTime(settings.moveTime),
      _easeType(settings.easeType),
      _nextButton(nextButton),
      _previousButton(previousButton) {}

void ScrollViewSwipeController::Awake() {
    // Dumps show the page state of any gallery that exists.
    RegisterCatalogueDumpFields();
    if (_nextButton) _nextButton->OnClick().Connect(*this, [this] { Next(); });
    if (_previousButton) _previousButton->OnClick().Connect(*this, [this] { Previous(); });
    if (auto* view = GetGameObject().GetComponent<Engine::ScrollView>()) view->SetWheelScrolls(false);
    // Whole pixels first, as the screen width is an integer.
    _dragThreshould = static_cast<float>(GetWorld().GetScreen().width / 15);
}

void ScrollViewSwipeController::Start() {
    if (!_contentRect) return;
    _maxPage = static_cast<int32_t>(_contentRect->GetGameObject().ChildCount());
    _currentPage = 1;
    // Brought in line with layout changes made earlier in this frame (the
    // safe zone is fitted on its own first frame).
    _contentRect->Sync();
    _targetPosition = _contentRect->GetTransform().LocalPosition();
}

void ScrollViewSwipeController::Next() {
    if (_currentPage >= _maxPage) return;
    ++_currentPage;
    _targetPosition += _pageStep;
    Move();
}

void ScrollViewSwipeController::Previous() {
    if (_currentPage <= 1) return;
    --_currentPage;
    _targetPosition -= _pageStep;
    Move();
}

void ScrollViewSwipeController::Move() {
    if (!_contentRect) return;
    Engine::MoveLocal(_contentRect->GetTransform(), _targetPosition, _moveTime).SetEase(_easeType).SetSnapping(false);
}

void ScrollViewSwipeController::OnEndDrag(const Engine::PointerEventData& event) {
    float dx = event.position.x - event.pressPosition.x;
    if (std::fabs(dx) > _dragThreshould) {
        if (dx > 0)
            Previous();  // the finger moved right: back to the picture on the left
        else
            Next();
    } else {
        Move();
    }
}

bool ScrollViewSwipeController::OnScroll(const Engine::PointerEventData&, Engine::Vector2 notches) {
    float sideways = GetWorld().GetInput().GetKey(Engine::KeyCode::Shift) ? -notches.y : notches.x;
    if (sideways == 0) return false;  // up and down are for the page around the gallery
    _wheelSideways += sideways;
    if (_wheelSideways >= 1) {
        _wheelSideways = 0;
        Next();
    } else if (_wheelSideways <= -1) {
        _wheelSideways = 0;
        Previous();
    }
    return true;
}
