#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/di/injectable.h"
#include "engine/tasks/task.h"
#include "engine/ui/graphic.h"  // before button.h, which needs it complete
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class AddonData;
class InstalledCopiesSnapshot;
class PageOpener;

// One row of the add-on list: icon (the placeholder while a fetched
// catalogue's icon has not arrived, or when it is missing), localised name,
// a badge made on the row when the add-on has a copy in the data folder
// (most rows have none, so most rows carry no badge), and, made when
// AddonUpdateCheck finds one, a badge saying that the copy has an update. A tap makes the row's add-on the current one and opens the add-on
// page.
class AddonDataView final : public Engine::Component, public Engine::IInjectable {
public:
    AddonDataView(Engine::Handle<Engine::Image> addonIcon = {}, Engine::Handle<Engine::Text> addonNameText = {},
                  Engine::Handle<Engine::Button> openAddonInfoButton = {},
                  Engine::Prefab installedBadgePrefab = {}, Engine::Prefab updateBadgePrefab = {});

    void Inject(Engine::DiContainer& container) override;
    // Fills the row and connects its button. The row's object is named
    // "Addon:<Key>" so scripts and dumps can find it.
    void Initalize(std::shared_ptr<const AddonData> addonData);
    // The same, with whether the copy exists read from `installed` (the list
    // fills all its rows from one reading of the data folder).
    void Initalize(std::shared_ptr<const AddonData> addonData, InstalledCopiesSnapshot& installed);

    // The localised name the row shows.
    const std::string& ShownName() const { return _shownName; }
    // Whether the add-on had a copy when the row was filled.
    bool IsInstalled() const { return _isInstalled; }

    std::string TypeName() const override { return "AddonDataView"; }

private:
    void ShowIcon(const AddonData& addonData);
    void ShowInstalledBadge(bool shown);
    Engine::Task<> ShowUpdateBadge(std::shared_ptr<const AddonData> addonData);

    Engine::Handle<Engine::Image> _addonIcon;
    Engine::Handle<Engine::Text> _addonNameText;
    Engine::Handle<Engine::Button> _openAddonInfoButton;
    Engine::Prefab _installedBadgePrefab;  // made as a child of the row
    Engine::Handle<Engine::GameObject> _installedBadge;  // once made
    Engine::Prefab _updateBadgePrefab;  // made as a child of the icon
    Engine::Handle<PageOpener> _pageOpener;
    std::string _shownName;
    bool _isInstalled = false;
};
