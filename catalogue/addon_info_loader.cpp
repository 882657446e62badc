/*
 * Fills the add-on page once, as it wakes, from the record CurrentAddonContainer holds. The record
 * must therefore be set before the page is created, which AddonDataView does in its tap handler.
 * Texts are set first, then one gallery item is instantiated per screenshot, from addresses for a
 * fetched record or from sprites for a built-in one.
 */
#include "catalogue/addon_info_loader.h"

#include <utility>

#include "catalogue/addon_data.h"
#include "catalogue/addon_texts.h"
#include "catalogue/current_addon_container.h"
#include "catalogue/screenshot.h"
#include "engine/core/game_object.h"
#include "engine/io/exceptions.h"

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

    if (_nameText) _nameText->SetText(AddonTexts::Name(GetWorld(), *addon));
    if (_decriptionText) _decriptionText->SetText(AddonTexts::Description(GetWorld(), *addon));

    const AddonRemoteParts* remote = addon->Remote();
    // The same test of remote picks the list here and in the loop, so index i stays within the
    // list it reads.
    size_t count = remote ? remote->screenshotUrls.size() : addon->Screenshots().size();
    if (count == 0 && _screenshotsView) _screenshotsView->SetActive(false);
    if (!_screenshotsParent || !_screenshotPrefab) return;
    for (size_t i = 0; i < count; ++i) {
        auto& item = GetWorld().Instantiate(_screenshotPrefab, _screenshotsParent.Get());
        auto* screenshot = item.GetComponent<Screenshot>();
        // An item whose prefab lacks a Screenshot component stays in the gallery unfilled; the
        // remaining ones are still made.
        if (!screenshot) continue;
        if (remote)
            screenshot->InitializeRemote(remote->screenshotUrls[i]);
        else
            screenshot->Initialize(addon->Screenshots()[i]);
    }
}
