#pragma once

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "shell/page_component.h"

namespace Engine {
class Text;
}

// The add-on page's buttons. The install button draws the advertisement
// gate: within the chance it asks for an interstitial and, without waiting
// for it, clears the downloaded flag and opens the installer; otherwise it
// shows the confirm window (a child of this page's object, so it lives and
// dies with the page), which offers a rewarded advertisement first.
class AddonInfoPage : public PageComponent {
public:
    AddonInfoPage(Engine::Button* openAddonVersionsButton = nullptr, Engine::Button* openAddonInstallerButton = nullptr,
                  Engine::Prefab adConfirmWindowPrefab = {}, Engine::Text* addonNameText = nullptr);

    void Inject(Engine::DiContainer& container) override;
    std::string TypeName() const override { return "AddonInfoPage"; }

protected:
    void Awake() override;

private:
    void OpenAddonVersionsPage();
    void OpenAddonInstallerAfterAd();
    void OpenAddonInstallerPage();
    void OpenConfirmerToRewardAdToOpenInstaller();

    Engine::Handle<Engine::Button> _openAddonVersionsButton;
    Engine::Handle<Engine::Button> _openAddonInstallerButton;
    Engine::Prefab _adConfirmWindowPrefab;
    Engine::Handle<Engine::Text> _addonNameText;  // carried for the template; no logic here reads it
    Engine::DiContainer* _diContainer = nullptr;  // lives as long as the world
};
