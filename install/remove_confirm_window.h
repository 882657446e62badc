#pragma once

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Engine {
class Button;
}
class AddonData;
class ShowHideWindow;

// The window that asks before an add-on's copy is removed. Confirming
// removes it (see AddonRemover), tells the owner, and closes the window;
// the cancel button is the window's hide button.
class RemoveConfirmWindow : public Engine::Component {
public:
    explicit RemoveConfirmWindow(Engine::Button* confirmRemoveButton = nullptr);

    // The add-on to remove and what to call after a confirmed attempt.
    void SetAddon(std::shared_ptr<const AddonData> addon, std::function<void()> onRemoveAttempted);

    std::string TypeName() const override { return "RemoveConfirmWindow"; }

protected:
    void Awake() override;

private:
    void ConfirmRemove();

    Engine::Handle<Engine::Button> _confirmRemoveButton;
    std::shared_ptr<const AddonData> _addon;
    std::function<void()> _onRemoveAttempted;
};
