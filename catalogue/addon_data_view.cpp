/*
 * Fills one row of the add-on list from a record and makes a tap on it open the add-on page.
 * Inject stores the page opener; Initalize then sets the name, installed badge, icon and tap
 * handler in one pass. The update badge comes later, from a task that Initalize spawns for
 * installed add-ons of a fetched catalogue. Every control is optional: one that is missing is
 * skipped and the rest of the row is still filled.
 */
#include "catalogue/addon_data_view.h"

#include <utility>

#include "catalogue/addon_data.h"
#include "catalogue/addon_texts.h"
#include "catalogue/addon_update_check.h"
#include "catalogue/current_addon_container.h"
#include "catalogue/installed_copies_snapshot.h"
#include "catalogue/placeholder_pictures.h"
#include "catalogue/remote_image.h"
#include "engine/core/game_object.h"
#include "engine/di/di_container.h"
#include "engine/tasks/task_scope.h"
#include "shell/page_opener.h"

AddonDataView::AddonDataView(Engine::Handle<Engine::Image> addonIcon, Engine::Handle<Engine::Text> addonNameText,
                             Engine::Handle<Engine::Button> openAddonInfoButton,
                             Engine::Prefab installedBadgePrefab, Engine::Prefab updateBadgePrefab)
    : _addonIcon(addonIcon),
      _addonNameText(addonNameText),
      _openAddonInfoButton(openAddonInfoButton),
      _installedBadgePrefab(std::move(installedBadgePrefab)),
      _updateBadgePrefab(std::move(updateBadgePrefab)) {}

void AddonDataView::Inject(Engine::DiContainer& container) { _pageOpener = &container.Resolve<PageOpener>(); }

void AddonDataView::Initalize(std::shared_ptr<const AddonData> addonData) {
    InstalledCopiesSnapshot installed(GetWorld().Paths());
    Initalize(std::move(addonData), installed);
}

void AddonDataView::Initalize(std::shared_ptr<const AddonData> addonData, InstalledCopiesSnapshot& installed) {
    // Without a record the row stays as its prefab made it, with no tap handler.
    if (!addonData) return;
    GetGameObject().SetName("Addon:" + addonData->Key());
    _shownName = AddonTexts::Name(GetWorld(), *addonData);
    if (_addonNameText) _addonNameText->SetText(_shownName);
    _isInstalled = installed.IsInstalled(addonData->FileKey());
    ShowInstalledBadge(_isInstalled);
    ShowIcon(*addonData);
    if (_isInstalled && addonData->Remote() && _updateBadgePrefab)
        Engine::TaskScope::Of(*this).Spawn(ShowUpdateBadge(addonData));
    if (!_openAddonInfoButton) return;
    // The captured shared pointer keeps the record alive for as long as the handler stays
    // connected.
    _openAddonInfoButton->OnClick().Connect(*this, [this, addonData] {
        // A tap that the opener's guard would refuse changes nothing, so that
        // the page, its versions and the copy always belong to one add-on.
        PageOpener* opener = _pageOpener.Get();
        if (opener && opener->IsOpening()) return;
        // Must come before Open: AddonInfoLoader reads the current add-on as the page wakes and
        // throws when there is none.
        CurrentAddonContainer::SetCurrentAddon(addonData);
        if (opener) opener->Open(Page::AddonInfo);
    });
}

Engine::Task<> AddonDataView::ShowUpdateBadge(std::shared_ptr<const AddonData> addonData) {
    bool hasUpdate = co_await AddonUpdateCheck::HasUpdate(GetWorld().Paths(), addonData);
    // The icon is tested after the wait because it may have been destroyed meanwhile.
    if (!hasUpdate || !_addonIcon) co_return;
    GetWorld().Instantiate(_updateBadgePrefab, &_addonIcon->GetGameObject());
}

void AddonDataView::ShowInstalledBadge(bool shown) {
    // A badge already made is switched on or off, so refilling a row never adds a second one; a
    // row that needs none instantiates nothing.
    if (Engine::GameObject* badge = _installedBadge.Get()) {
        badge->SetActive(shown);
    } else if (shown && _installedBadgePrefab) {
        _installedBadge = &GetWorld().Instantiate(_installedBadgePrefab, &GetGameObject());
    }
}

void AddonDataView::ShowIcon(const AddonData& addonData) {
    Engine::Image* icon = _addonIcon.Get();
    if (!icon) return;
    const AddonRemoteParts* remote = addonData.Remote();
    // A fetched record with an empty iconUrl, as when the reader refused its address, takes the
    // other branch, where a null Icon() gives the placeholder.
    if (remote && !remote->iconUrl.empty())
        icon->GetGameObject().AddComponent<RemoteImage>(icon, remote->iconUrl, PlaceholderPictures::Icon(GetWorld()));
    else
        icon->SetSprite(addonData.Icon() ? addonData.Icon() : PlaceholderPictures::Icon(GetWorld()));
}
