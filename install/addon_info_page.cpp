/*
 * Wires the add-on page's buttons to navigation, the advertisement gate and the removal of the
 * installed copy. Inject keeps the container that later builds both confirm windows.
 * ShowInstalledState runs at start and again from the remove window's callback: it looks the copy
 * up by the current add-on's file key and switches the state and the remove button to match. When
 * there is a copy it also starts a task that may add the update badge after its check.
 */
#include "install/addon_info_page.h"

#include "ads/ad_chance_generator.h"
#include "ads/ads_controller.h"
#include "catalogue/addon_data.h"
#include "catalogue/addon_update_check.h"
#include "catalogue/current_addon_container.h"
#include "catalogue/installed_copies.h"
#include "engine/core/game_object.h"
#include "engine/di/di_container.h"
#include "engine/io/exceptions.h"
#include "engine/tasks/task_scope.h"
#include "engine/ui/text.h"
#include "install/remove_confirm_window.h"
#include "shell/page_opener.h"

AddonInfoPage::AddonInfoPage(Engine::Button* openAddonVersionsButton, Engine::Button* openAddonInstallerButton,
                             Engine::Prefab adConfirmWindowPrefab, Engine::Text* addonNameText,
                             AddonRemovalViews removal)
    : _openAddonVersionsButton(openAddonVersionsButton),
      _openAddonInstallerButton(openAddonInstallerButton),
      _adConfirmWindowPrefab(std::move(adConfirmWindowPrefab)),
      _addonNameText(addonNameText),
      _installedState(removal.installedState),
      _removeAddonButton(removal.removeAddonButton),
      _removeConfirmWindowPrefab(std::move(removal.removeConfirmWindowPrefab)),
      _updateBadgePrefab(std::move(removal.updateBadgePrefab)) {}

void AddonInfoPage::Inject(Engine::DiContainer& container) {
    PageComponent::Inject(container);
    _diContainer = &container;
}

void AddonInfoPage::Awake() {
    Connect(_openAddonVersionsButton, [this] { OpenAddonVersionsPage(); });
    Connect(_openAddonInstallerButton, [this] { OpenAddonInstallerAfterAd(); });
    Connect(_removeAddonButton, [this] { OpenRemoveConfirmWindow(); });
}

void AddonInfoPage::Start() { ShowInstalledState(); }

void AddonInfoPage::ShowInstalledState() {
    const auto& addon = CurrentAddonContainer::CurrentAddon();
    // Without a current add-on the lookup is skipped and the page shows the add-on as not
    // installed.
    bool installed = addon && InstalledCopies::IsInstalled(GetWorld().Paths(), addon->FileKey());
    if (Engine::GameObject* state = _installedState.Get()) state->SetActive(installed);
    if (Engine::Button* button = _removeAddonButton.Get()) button->GetGameObject().SetActive(installed);
    if (Engine::GameObject* badge = _updateBadge.Get()) {
        GetWorld().Destroy(*badge);
        // ShowUpdateBadge takes a filled handle as a badge already shown, so it is emptied here
        // before a new check starts.
        _updateBadge.Reset();
    }
    // The coroutine uses this page's members after its wait, so it runs in the page's own scope
    // and not the world's.
    if (installed && _updateBadgePrefab && _installedState) Engine::TaskScope::Of(*this).Spawn(ShowUpdateBadge());
}

Engine::Task<> AddonInfoPage::ShowUpdateBadge() {
    // This shared pointer keeps the add-on's data alive across the wait, even if another add-on
    // becomes current.
    std::shared_ptr<const AddonData> addon = CurrentAddonContainer::CurrentAddon();
    bool hasUpdate = co_await AddonUpdateCheck::HasUpdate(GetWorld().Paths(), addon);
    // Tested after the wait, because the state object may have gone meanwhile, or an overlapping
    // check may have added its badge first.
    if (!hasUpdate || !_installedState || _updateBadge) co_return;
    _updateBadge = &GetWorld().Instantiate(_updateBadgePrefab, _installedState.Get());
}

void AddonInfoPage::OpenRemoveConfirmWindow() {
    const auto& addon = CurrentAddonContainer::CurrentAddon();
    if (!addon || !_diContainer || !_removeConfirmWindowPrefab) return;
    Engine::GameObject& window = _diContainer->Instantiate(_removeConfirmWindowPrefab, &GetGameObject());
    // The callback runs later, so it holds a handle and does nothing if the page has gone by then.
    Engine::Handle<AddonInfoPage> self(this);
    if (auto* confirm = window.GetComponent<RemoveConfirmWindow>())
        confirm->SetAddon(addon, [self] {
            if (self) self->ShowInstalledState();
        });
}

void AddonInfoPage::OpenAddonVersionsPage() { Opener().Open(Page::AddonSupportedVersions); }

void AddonInfoPage::OpenAddonInstallerAfterAd() {
    if (AdChanceGenerator::ShouldShowAd(GetWorld())) {
        // The installer opens even when there is no ads controller.
        if (auto* ads = Scripts::AD::AdsController::Instance()) ads->ShowInterAd();
        OpenAddonInstallerPage();
    } else {
        OpenConfirmerToRewardAdToOpenInstaller();
    }
}

void AddonInfoPage::OpenAddonInstallerPage() {
    // Cleared before the page opens, because the installer's return button reads this flag to
    // choose between going back and cancelling the copy.
    CurrentAddonContainer::SetIsDownloaded(false);
    Opener().Open(Page::AddonInstaller);
}

void AddonInfoPage::OpenConfirmerToRewardAdToOpenInstaller() {
    // A missing container or template raises an error here, while OpenRemoveConfirmWindow ignores
    // the press.
    if (!_diContainer) throw Engine::NullReferenceException("AddonInfoPage has no DiContainer");
    if (!_adConfirmWindowPrefab) throw Engine::NullReferenceException("AddonInfoPage has no confirm window template");
    _diContainer->Instantiate(_adConfirmWindowPrefab, &GetGameObject());
}
