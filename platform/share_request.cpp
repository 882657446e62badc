/*
 * Routes a share request to the presenter held in one function-local static or, while that is
 * empty, to a new ShareSheet in the current world.
 */
#include "platform/share_request.h"

#include "engine/core/world.h"
#include "platform/share_sheet.h"

namespace Platform {
namespace {

ShareRequest::Presenter& CustomPresenter() {
    static ShareRequest::Presenter presenter;
    return presenter;
}

}  // namespace

void ShareRequest::Show() const {
    if (CustomPresenter())
        CustomPresenter()(*this);
    else
        ShareSheet::Open(Engine::World::Current(), _text);
}

void ShareRequest::SetPresenter(Presenter presenter) { CustomPresenter() = std::move(presenter); }

}  // namespace Platform
