#include "install/remove_confirm_window.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "install/addon_remover.h"
#include "settings/show_hide_window.h"

RemoveConfirmWindow::RemoveConfirmWindow(Engine::Button* confirmRemoveButton)
    : _confirmRemoveButton(confirmRemoveButton) {}

void RemoveConfirmWindow::SetAddon(std::shared_ptr<const AddonData> addon, std::function<void()> onRemoveAttempted) {
    _addon = std::move(addon);
    _onRemoveAttempted = std::move(onRemoveAttempted);
}

void RemoveConfirmWindow::Awake() {
    if (Engine::Button* button = _confirmRemoveButton.Get())
        button->OnClick().Connect(*this, [this] { ConfirmRemove(); });
}

void RemoveConfirmWindow::ConfirmRemove() {
    if (!_addon) return;
    // A refusal (the copy is being made) leaves the window open for a later try.
    if (AddonRemover::Remove(GetWorld(), *_addon) == AddonRemoveResult::Refused) return;
    _addon.reset();  // a second press while the window shrinks does nothing
    if (_onRemoveAttempted) _onRemoveAttempted();
    if (auto* window = GetGameObject().GetComponent<ShowHideWindow>()) window->Close();
}
