/*
 * Ties a row of buttons to the localisation service by index. Awake copies the service's locales
 * and colours the buttons, and Start connects the clicks. A click goes through SetLocale, which
 * checks it, to SetLocaleRoutine, which applies and stores the choice. The colours follow the
 * service's change signal and not the click, so a locale selected elsewhere shows as well.
 */
#include "settings/locale_selector.h"

#include "engine/core/world.h"
#include "engine/io/log.h"
#include "engine/localisation/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "settings/startup_locale.h"

LocaleSelector::LocaleSelector(std::vector<Engine::Button*> languageButtons, Engine::Color selectedColor,
                               Engine::Color normalColor)
    : _selectedColor(selectedColor), _normalColor(normalColor) {
    SetLanguageButtons(languageButtons);
}

void LocaleSelector::SetLanguageButtons(const std::vector<Engine::Button*>& buttons) {
    _languageButtons.assign(buttons.begin(), buttons.end());
}

void LocaleSelector::Awake() {
    Engine::Localization& localization = GetWorld().System<Engine::Localization>();
    _availableLocales = localization.AvailableLocales();
    localization.SelectedLocaleChanged().Connect(*this, [this](const Engine::Locale&) { ShowSelected(); });
    ShowSelected();
}

void LocaleSelector::Start() { Initialize(); }

// Clicks are connected only here, so the buttons have to be set before Start.
void LocaleSelector::Initialize() {
    for (size_t i = 0; i < _languageButtons.size(); ++i)
        if (Engine::Button* button = _languageButtons[i].Get())
            button->OnClick().Connect(*this, [this, i] { SetLocale(static_cast<int>(i)); });
}

void LocaleSelector::ShowSelected() {
    const std::string& selected = GetWorld().System<Engine::Localization>().SelectedLocale().code;
    // The lists may differ in length: with 3 buttons and 2 locales, the third button keeps the
    // colour it has.
    for (size_t i = 0; i < _languageButtons.size() && i < _availableLocales.size(); ++i) {
        Engine::Button* button = _languageButtons[i].Get();
        Engine::Image* image = button ? button->GetGameObject().GetComponent<Engine::Image>() : nullptr;
        if (image) image->SetColor(_availableLocales[i].code == selected ? _selectedColor : _normalColor);
    }
}

void LocaleSelector::SetLocale(int localeId) {
    if (!_canChange) return;
    // A button without a locale at its index would index past the list: the
    // press is dropped instead of holding the selector in "applying" forever.
    if (localeId < 0 || static_cast<size_t>(localeId) >= _availableLocales.size()) {
        Engine::Log::Warning("Language button " + std::to_string(localeId) + " has no locale: " +
                             std::to_string(_availableLocales.size()) + " available");
        return;
    }
    Engine::StartRoutine(*this, SetLocaleRoutine(localeId));
}

Engine::Routine LocaleSelector::SetLocaleRoutine(int localeId) {
    // Stays false across the wait below, so presses in the meantime return at the top of
    // SetLocale.
    _canChange = false;
    Engine::Localization& localization = GetWorld().System<Engine::Localization>();
    co_await Engine::Routine::WaitUntil{[&localization] { return localization.IsInitialized(); }};
    // SetLocale has checked the index, and the list is filled only in Awake, so the index still
    // holds after the wait.
    const Engine::Locale& locale = _availableLocales[static_cast<size_t>(localeId)];
    localization.SetSelectedLocale(locale);
    StartupLocale::Remember(GetWorld().Prefs(), locale.code, _availableLocales);
    _canChange = true;
}
