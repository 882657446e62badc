/*
 * Forms a store page address by appending the identifier unchanged to the prefix, and passes
 * addresses to Engine::OpenUrl.
 */
#include "platform/store_page_opener.h"

#include "engine/io/open_url.h"

namespace Platform {

std::string StorePageOpener::StorePageAddress(const std::string& applicationId) {
    return STORE_PAGE_PREFIX + applicationId;
}

void StorePageOpener::Open(const std::string& address) { Engine::OpenUrl(address); }

}  // namespace Platform
