/*
 * Fills the versions page once, in Awake, from the current add-on. An empty versions text means
 * every version only when the versions are known; otherwise the page shows the localised unknown
 * text.
 */
#include "catalogue/versions_page.h"

#include "catalogue/addon_data.h"
#include "catalogue/current_addon_container.h"
#include "engine/core/game_object.h"
#include "engine/io/exceptions.h"
#include "engine/localisation/localization.h"

VersionsPage::VersionsPage(Engine::Handle<Engine::Text> versionsText,
                           Engine::Handle<Engine::GameObject> forAllVersionsText)
    : _versionsText(versionsText), _forAllVersionsText(forAllVersionsText) {}

void VersionsPage::Awake() {
    const auto& addon = CurrentAddonContainer::CurrentAddon();
    if (!addon) throw Engine::NullReferenceException("CurrentAddon");
    const std::string& versions = addon->Versions();
    // Versions that could not be read fit neither every version nor a list.
    bool forAll = addon->VersionsKnown() && versions.empty();
    if (_forAllVersionsText) _forAllVersionsText->SetActive(forAll);
    if (_versionsText) {
        // The opposite of the fixed label's state, so the two never show together. Unknown
        // versions leave forAll false, which keeps this text active for the message.
        _versionsText->GetGameObject().SetActive(!forAll);
        if (!addon->VersionsKnown())
            _versionsText->SetText(GetWorld().System<Engine::Localization>().GetString(TABLE, VERSIONS_UNKNOWN));
        else if (!forAll)
            _versionsText->SetText(versions);
    }
}
