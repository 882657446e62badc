#include "shell/localized_text.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/localisation/localization.h"
#include "engine/ui/text.h"

void LocalizedText::Awake() {
    _text = GetGameObject().GetComponent<Engine::Text>();
    auto& localization = GetWorld().System<Engine::Localization>();
    Engine::Handle<LocalizedText> self(this);
    _localeChangedId = localization.SelectedLocaleChanged().Add([self](const Engine::Locale&) {
        if (LocalizedText* label = self.Get()) label->Refresh();
    });
    _subscribed = true;
    Refresh();
    if (!localization.IsInitialized())
        localization.WhenInitialized([self] {
            if (LocalizedText* label = self.Get()) label->Refresh();
        });
}

void LocalizedText::OnDestroy() {
    if (!_subscribed) return;
    if (auto* localization = GetWorld().FindSystem<Engine::Localization>())
        localization->SelectedLocaleChanged().Remove(_localeChangedId);
    _subscribed = false;
}

void LocalizedText::Refresh() {
    if (Engine::Text* text = _text.Get()) text->SetText(GetWorld().System<Engine::Localization>().GetString(_table, _key));
}
