#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/localisation/locale.h"
#include "engine/schedule/routine.h"

namespace Engine {
class Button;
}  // namespace Engine

// A row of language buttons: button i selects the i-th locale the
// localisation service offers. A choice waits for the service's start-up and
// is then applied and stored in the preferences, so that the next launch
// starts with it; presses while a choice is being applied are ignored. The
// button of the selected locale takes the selected colour.
class LocaleSelector : public Engine::Component {
public:
    LocaleSelector() = default;
    // The editor field: the buttons in the order of the service's locales.
    explicit LocaleSelector(std::vector<Engine::Button*> languageButtons,
                            Engine::Color selectedColor = Engine::Color::White(),
                            Engine::Color normalColor = Engine::Color::White());

    void SetLanguageButtons(const std::vector<Engine::Button*>& buttons);

    // False while a choice is being applied.
    bool CanChange() const { return _canChange; }
    const std::vector<Engine::Locale>& AvailableLocales() const { return _availableLocales; }

    std::string TypeName() const override { return "LocaleSelector"; }

protected:
    void Awake() override;
    void Start() override;

private:
    // Tests press before the first frame, which no button can.
    friend struct LocaleSelectorTestAccess;

    void Initialize();
    void ShowSelected();
    void SetLocale(int localeId);
    Engine::Routine SetLocaleRoutine(int localeId);

    std::vector<Engine::Handle<Engine::Button>> _languageButtons;
    std::vector<Engine::Locale> _availableLocales;
    bool _canChange = true;
    Engine::Color _selectedColor;
    Engine::Color _normalColor;
};
