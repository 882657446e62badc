/*
 * Builds a hash map from the editor's rows, then serves lookups from it. GetPagePrefab returns a
 * reference into that map, so rebuilding the map invalidates it.
 */
#include "shell/page_provider.h"

#include "engine/io/exceptions.h"

const Engine::Prefab& PageProvider::GetPagePrefab(Page page) const {
    auto it = _pagePrefabDictionary.find(page);
    if (it == _pagePrefabDictionary.end())
        throw Engine::KeyNotFoundException("The given key '" + PageName(page) + "' was not present in the dictionary.");
    return it->second;
}

void PageProvider::CreateDictionaryFromList() {
    _pagePrefabDictionary.clear();
    _pagePrefabDictionary.reserve(_pagePrefabMap.size());
    for (const PagePrefabMapping& row : _pagePrefabMap) {
        // Without this check emplace would silently keep the first of two rows for a page.
        if (_pagePrefabDictionary.count(row.page))
            throw Engine::ArgumentException("Ключ " + PageName(row.page) + " уже существует в словаре");
        _pagePrefabDictionary.emplace(row.page, row.pagePrefab);
    }
}
