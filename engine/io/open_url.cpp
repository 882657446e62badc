/*
 * Passes an address to one replaceable callback, held in a function-local static, and writes an
 * info line to the log while that callback is empty.
 */
#include "engine/io/open_url.h"

#include "engine/io/log.h"

namespace Engine {
namespace {

std::function<void(const std::string&)>& Backend() {
    static std::function<void(const std::string&)> backend;
    return backend;
}

}  // namespace

void OpenUrl(const std::string& address) {
    if (Backend())
        Backend()(address);
    else
        Log::Info("Open URL: " + address);
}

void SetOpenUrlBackend(std::function<void(const std::string&)> backend) { Backend() = std::move(backend); }

}  // namespace Engine
