#pragma once

#include "engine/core/world.h"
#include "engine/tasks/task.h"
#include "engine/ui/button.h"
#include "shell/page_component.h"

namespace Engine {
class GameObject;
class Text;
}

// The add-on page's installed state and its removal, all optional: the state
// shown beside the install button while the add-on has a copy, the button
// that offers to remove the copy, the window that asks first, and the badge
// made over the state when the copy has an update (AddonUpdateCheck).
struct AddonRemovalViews {
    Engine::GameObject* installedState = nullptr;
    Engine::Button* removeAddonButton = nullptr;
    Engine::Prefab removeConfirmWindowPrefab;
    Engine::Prefab updateBadgePrefab;
};

// The add-on page's buttons. The install button draws the advertisement
// gate: within the chance it asks for an interstitial and, without waiting
// for it, clears the downloaded flag and opens the installer; otherwise it
// shows the confirm window (a child of this page's object, so it lives and
// dies with the page), which offers a rewarded advertisement first. While the
// current add-on has a copy the page shows so, and its remove button opens a
// window (a child of the page too) that removes the copy once confirmed.
class AddonInfoPage : public PageComponent {
public:
    AddonInfoPage(Engine::Button* openAddonVersionsButton = nullptr, Engine::Button* openAddonInstallerButton = nullptr,
                  Engine::Prefab adConfirmWindowPrefab = {}, Engine::Text* addonNameText = nullptr,
                  AddonRemovalViews removal = {});

    void Inject(Engine::DiContainer& container) override;
    std::string TypeName() const override { return "AddonInfoPage"; }

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowInstalledState();
    Engine::Task<> ShowUpdateBadge();
    void OpenRemoveConfirmWindow();
    void OpenAddonVersionsPage();
    void OpenAddonInstallerAfterAd();
    void OpenAddonInstallerPage();
    void OpenConfirmerToRewardAdToOpenInstaller();

    Engine::Handle<Engine::Button> _openAddonVersionsButton;
    Engine::Handle<Engine::Button> _openAddonInstallerButton;
    Engine::Prefab _adConfirmWindowPrefab;
    Engine::Handle<Engine::Text> _addonNameText;  // carried for the template; no logic here reads it
    Engine::Handle<Engine::GameObject> _installedState;
    Engine::Handle<Engine::Button> _removeAddonButton;
    Engine::Prefab _removeConfirmWindowPrefab;
    Engine::Prefab _updateBadgePrefab;
    Engine::Handle<Engine::GameObject> _updateBadge;
    Engine::DiContainer* _diContainer = nullptr;  // lives as long as the world
};
