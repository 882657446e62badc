#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "shell/back_key_consumer.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class InputField;
}  // namespace Engine

// Filters the rows of the add-on list as the person types in the search field
// (by the shown name, see SearchText) and, with the installed-only toggle on,
// to add-ons that have a copy. Sits on the list's content object beside
// AddonListLoader.
//
// The rows and the advertisement blocks stay the ones the list made: hidden
// rows are deactivated, and the blocks are moved (never created, destroyed,
// activated or deactivated) so that they stand after shown rows 1, 4, 7, ...;
// blocks beyond the shown rows go to the end. Other children of the content
// (none in the shipped list) stay before the rows. With no text and the toggle
// off the list is in its first order again. No shown row under an active
// filter shows the nothing-found text.
//
// The back key with text in the field clears the field and keeps the page.
class AddonListFilter : public BackKeyConsumer {
public:
    struct Controls {
        Engine::InputField* searchField = nullptr;
        Engine::Button* installedOnlyToggle = nullptr;
        Engine::Image* toggleImage = nullptr;  // takes onColor while the toggle is on
        Engine::GameObject* nothingFoundText = nullptr;
        Engine::Color onColor = Engine::Color::White();
        Engine::Color offColor = Engine::Color::White();
    };

    AddonListFilter() = default;
    explicit AddonListFilter(const Controls& controls);

    // Shows the rows that match; the field and the toggle call it.
    void Apply(const std::string& query, bool installedOnly);
    int ShownRows() const { return _shownRows; }

    bool ConsumeBackKey() override;
    std::string TypeName() const override { return "AddonListFilter"; }

protected:
    void Awake() override;
    void Start() override;

private:
    struct Row {
        Engine::Handle<Engine::GameObject> object;
        std::string foldedName;
        bool installed;
    };

    void ToggleInstalledOnly();
    void ShowToggleState();
    // Takes the list's rows and blocks as the loader made them.
    void Collect();
    // Which rows the current filter shows; counts them in _shownRows.
    std::vector<bool> Matching();
    // False when the children are no longer the ones collected.
    bool Reorder(const std::vector<bool>& shown);

    Engine::Handle<Engine::InputField> _searchField;
    Engine::Handle<Engine::Button> _installedOnlyToggle;
    Engine::Handle<Engine::Image> _toggleImage;
    Engine::Handle<Engine::GameObject> _nothingFoundText;
    Engine::Color _onColor, _offColor;

    bool _collected = false;
    std::vector<Row> _rows;                    // in list order
    std::vector<Engine::Handle<Engine::GameObject>> _blocks;  // the spawner's, in list order
    std::vector<Engine::Handle<Engine::GameObject>> _others;  // anything else; kept first
    std::string _foldedQuery;
    bool _installedOnly = false;
    int _shownRows = 0;
};
