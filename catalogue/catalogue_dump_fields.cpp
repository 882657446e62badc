/*
 * Registers a dumper that reads the gallery's page numbers at the time of each dump.
 */
#include "catalogue/catalogue_dump_fields.h"

#include "catalogue/scroll_view_swipe_controller.h"
#include "engine/introspection/component_dumpers.h"

void RegisterCatalogueDumpFields() {
    // The flag is not reset, so the dumper is registered once per process.
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::ComponentDumpers::Register<ScrollViewSwipeController>(
        [](const ScrollViewSwipeController& swipe, Engine::DumpFields& fields) {
            fields.Set("currentPage", static_cast<int>(swipe.CurrentPage()));
            fields.Set("maxPage", static_cast<int>(swipe.MaxPage()));
        });
}
