/*
 * Opens the store page at an address built on first use; an empty _appBundleUrl means not built
 * yet, so clearing it forces a rebuild.
 */
#include "settings/app_review.h"

#include "engine/core/world.h"
#include "platform/store_page_opener.h"

void AppReview::RateByLink() { Platform::StorePageOpener::Open(AppBundleUrl()); }

const std::string& AppReview::AppBundleUrl() {
    if (_appBundleUrl.empty())
        _appBundleUrl = Platform::StorePageOpener::StorePageAddress(Engine::World::Current().Paths().identifier);
    return _appBundleUrl;
}

void AppReview::ResetForTests() { _appBundleUrl.clear(); }
