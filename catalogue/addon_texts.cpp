/*
 * Both texts go through one lookup that differs only in the map and the key suffix it is given; it
 * returns the first text found and turns to the localisation tables last.
 */
#include "catalogue/addon_texts.h"

#include <map>

#include "catalogue/addon_data.h"
#include "catalogue/addon_info_loader.h"
#include "engine/core/world.h"
#include "engine/localisation/localization.h"

namespace {

std::string Lookup(Engine::World& world, const AddonData& addon, const std::map<std::string, std::string>* own,
                   const char* suffix) {
    auto& localization = world.System<Engine::Localization>();
    if (own && !own->empty()) {
        // A text that is present but empty is still returned: only a missing locale moves the
        // search on to the offered locales, in their order.
        if (auto it = own->find(localization.SelectedLocale().code); it != own->end()) return it->second;
        for (const auto& locale : localization.AvailableLocales())
            if (auto it = own->find(locale.code); it != own->end()) return it->second;
    }
    return localization.GetString(AddonInfoLoader::TABLE, addon.Key() + suffix);
}

}  // namespace

std::string AddonTexts::Name(Engine::World& world, const AddonData& addon) {
    return Lookup(world, addon, addon.Remote() ? &addon.Remote()->names : nullptr, AddonInfoLoader::Name);
}

std::string AddonTexts::Description(Engine::World& world, const AddonData& addon) {
    return Lookup(world, addon, addon.Remote() ? &addon.Remote()->descriptions : nullptr, AddonInfoLoader::Description);
}
