/*
 * Narrows the add-on list by search text and installed state without making or destroying rows.
 * The search field and the toggle both lead to Apply, which stores the filter, matches the
 * collected rows, reorders the children and then switches rows on or off. Collect's result is kept
 * between calls and renewed when the engine refuses the new order. The flags from Matching are
 * indexed like _rows, so the two must always come from the same collection.
 */
#include "catalogue/addon_list_filter.h"

#include <unordered_set>

#include "catalogue/addon_data_view.h"
#include "catalogue/native_ad_spawner_on_addons_list.h"
#include "catalogue/search_text.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"

AddonListFilter::AddonListFilter(const Controls& controls)
    : _searchField(controls.searchField),
      _installedOnlyToggle(controls.installedOnlyToggle),
      _toggleImage(controls.toggleImage),
      _nothingFoundText(controls.nothingFoundText),
      _onColor(controls.onColor),
      _offColor(controls.offColor) {}

void AddonListFilter::Awake() {
    if (Engine::InputField* field = _searchField.Get())
        field->OnValueChanged().Connect(*this, [this](const std::string& text) { Apply(text, _installedOnly); });
    if (Engine::Button* toggle = _installedOnlyToggle.Get())
        toggle->OnClick().Connect(*this, [this] { ToggleInstalledOnly(); });
}

void AddonListFilter::Start() {
    if (Engine::GameObject* text = _nothingFoundText.Get()) text->SetActive(false);
    ShowToggleState();
}

void AddonListFilter::ToggleInstalledOnly() {
    // The toggle passes on the field's present text, so switching it keeps the search in force.
    Engine::InputField* field = _searchField.Get();
    Apply(field ? field->GetText() : std::string(), !_installedOnly);
}

void AddonListFilter::ShowToggleState() {
    if (Engine::Image* image = _toggleImage.Get()) image->SetColor(_installedOnly ? _onColor : _offColor);
}

void AddonListFilter::Collect() {
    _rows.clear();
    _others.clear();
    _blocks.clear();
    if (auto* spawner = GetGameObject().GetComponent<NativeAdSpawnerOnAddonsList>()) _blocks = spawner->Blocks();
    std::unordered_set<const Engine::GameObject*> blocks;
    // The blocks are children too; without this set they would also land in _others and appear
    // twice in the order.
    for (const auto& block : _blocks) blocks.insert(block.Get());
    for (Engine::GameObject* child : GetGameObject().Children()) {
        // Names are folded once here, so a keystroke folds only the query. A row must have been
        // filled by Initalize before this, or it is taken with an empty name and as not installed.
        if (auto* view = child->GetComponent<AddonDataView>())
            _rows.push_back({child, SearchText::Fold(view->ShownName()), view->IsInstalled()});
        else if (!blocks.count(child))
            _others.emplace_back(child);
    }
    _collected = true;
}

void AddonListFilter::Apply(const std::string& query, bool installedOnly) {
    _foldedQuery = SearchText::Fold(query);
    _installedOnly = installedOnly;
    ShowToggleState();
    // The rows are made on the list's first frame; they are taken at the
    // first filtering, which comes later, and again when something else
    // changed the list's children.
    if (!_collected) Collect();
    std::vector<bool> shown = Matching();
    // A refusal means the children changed since they were collected. Matching has to run again
    // after Collect, since the old flags no longer line up with the new rows.
    if (!Reorder(shown)) {
        Collect();
        shown = Matching();
        Reorder(shown);
    }
    for (size_t i = 0; i < _rows.size(); ++i)
        if (Engine::GameObject* row = _rows[i].object.Get()) row->SetActive(shown[i]);
    // An empty list with no filter active does not show the text.
    bool filtering = !_foldedQuery.empty() || installedOnly;
    if (Engine::GameObject* text = _nothingFoundText.Get()) text->SetActive(filtering && _shownRows == 0);
}

std::vector<bool> AddonListFilter::Matching() {
    std::vector<bool> shown(_rows.size());
    _shownRows = 0;
    for (size_t i = 0; i < _rows.size(); ++i) {
        const Row& row = _rows[i];
        shown[i] = (!_installedOnly || row.installed) && SearchText::Matches(row.foldedName, _foldedQuery);
        _shownRows += shown[i];
    }
    return shown;
}

bool AddonListFilter::Reorder(const std::vector<bool>& shown) {
    std::vector<Engine::GameObject*> order;
    order.reserve(_others.size() + _rows.size() + _blocks.size());
    size_t nextBlock = 0;
    int shownSoFar = 0;
    auto addBlock = [&] { order.push_back(_blocks[nextBlock++].Get()); };
    for (const auto& other : _others) order.push_back(other.Get());
    for (size_t i = 0; i < _rows.size(); ++i) {
        order.push_back(_rows[i].object.Get());
        // Hidden rows keep their place in the order but do not advance the count. With an interval
        // of 3 and rows A to E, B hidden, A counts as 0 and is followed by a block, C and D count
        // as 1 and 2, and E counts as 3 and gets the next block.
        if (!shown[i]) continue;
        // After shown rows 1, 1 + AD_INTERVAL, 1 + 2 * AD_INTERVAL, ...
        if (shownSoFar++ % NativeAdSpawnerOnAddonsList::AD_INTERVAL == 0 && nextBlock < _blocks.size()) addBlock();
    }
    while (nextBlock < _blocks.size()) addBlock();
    // A destroyed child reads as null here, which the engine refuses.
    return GetGameObject().SetChildrenOrder(order);
}

bool AddonListFilter::ConsumeBackKey() {
    Engine::InputField* field = _searchField.Get();
    // An empty field leaves the key unused, so after one press has cleared the text the next one
    // returns false.
    if (!field || field->GetText().empty()) return false;
    field->SetText("");
    return true;
}
