#pragma once

#include "engine/core/world.h"
#include "shell/page.h"

// One row of the page list: the template that shows a page.
struct PagePrefabMapping {
    Engine::Prefab pagePrefab;
    Page page = Page::StartLoading;
};
