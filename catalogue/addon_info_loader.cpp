#include "catalogue/addon_info_loader.h"

#include <utility>

#include "catalogue/addon_data.h"
#include "catalogue/current_addon_container.h"
#include "catalogue/screenshot.h"
#include "engine/core/game_object.h"
#include "engine/io/exceptions.h"
#include "engine/localisation/localization.h"

AddonInfoLoader::AddonInfoLoader(Engine::Handle<Engine::Text> nameText, Engine::Handle<Engine::GameObject> screenshotsParent,
                                 Engine::Handle<Engine::Text> decriptionText, Engine::Prefab screenshotPrefab,
                                 Engine::Handle<Engine::GameObject> screenshotsView)
    : _nameText(nameText),
      _screenshotsParent(screenshotsParent),
      _decriptionText(decriptionText),
      _screenshotPrefab(std::move(screenshotPrefab)),
      _screenshotsView(screenshotsView) {}

void AddonInfoLoader::Awake() { Load(); }

void AddonInfoLoader::Load() {
    std::shared_ptr<const AddonData> addon = CurrentAddonContainer::CurrentAddon();
    if (!addon) throw Engine::NullReferenceException("Текущий мод не сохранился!");

    auto& localization = GetWorld().System<Engine::Localization>();
    if (_nameText) _nameText->SetText(localization.GetString(TABLE, addon->Key() + Name));
    if (_decriptionText) _decriptionText->SetText(localization.GetString(TABLE, addon->Key() + Description));

    if (addon->Screenshots().empty() && _screenshotsView) _screenshotsView->SetActive(false);
    if (!_screenshotsParent || !_screenshotPrefab) return;
    for (const auto& sprite : addon->Screenshots()) {
        auto& item = GetWorld().Instantiate(_screenshotPrefab, _screenshotsParent.Get());
        if (auto* screenshot = item.GetComponent<Screenshot>()) screenshot->Initialize(sprite);
    }
}
