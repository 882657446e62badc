/*
 * Looks up the label's table and key in one Refresh, shared by creation, locale changes and the
 * end of the localisation start-up.
 */
#include "shell/localized_text.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/localisation/localization.h"
#include "engine/ui/text.h"

void LocalizedText::Awake() {
    _text = GetGameObject().GetComponent<Engine::Text>();
    auto& localization = GetWorld().System<Engine::Localization>();
    localization.SelectedLocaleChanged().Connect(*this, [this](const Engine::Locale&) { Refresh(); });
    Refresh();
    // Connected only while start-up is unfinished, as the lookup just made may have come too
    // early.
    if (!localization.IsInitialized()) localization.InitializationCompleted().Connect(*this, [this] { Refresh(); });
}

void LocalizedText::Refresh() {
    if (Engine::Text* text = _text.Get()) text->SetText(GetWorld().System<Engine::Localization>().GetString(_table, _key));
}
