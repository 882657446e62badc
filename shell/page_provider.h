#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "shell/page_prefab_mapping.h"

// The lookup from a page to its template. The list is editor data, set
// before the component wakes; the dictionary is built from it at creation.
class PageProvider : public Engine::Component {
public:
    PageProvider() = default;
    explicit PageProvider(std::vector<PagePrefabMapping> pagePrefabMap) : _pagePrefabMap(std::move(pagePrefabMap)) {}

    // The template of the page. Throws KeyNotFoundException for a page that
    // has no row in the list.
    const Engine::Prefab& GetPagePrefab(Page page) const;
    bool HasPage(Page page) const { return _pagePrefabDictionary.count(page) > 0; }
    size_t PageCount() const { return _pagePrefabDictionary.size(); }

    std::string TypeName() const override { return "PageProvider"; }

protected:
    void Awake() override { CreateDictionaryFromList(); }

private:
    // Rows in list order; a page listed twice raises ArgumentException
    // "Ключ <Page> уже существует в словаре" and the rows after it are not added.
    void CreateDictionaryFromList();

    std::vector<PagePrefabMapping> _pagePrefabMap;
    std::unordered_map<Page, Engine::Prefab> _pagePrefabDictionary;
};
