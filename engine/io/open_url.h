#pragma once

#include <functional>
#include <string>

namespace Engine {

// Opens an address (a store page, a policy page) with the system. The
// backend is set by the executable: a window run hands the address to the
// desktop; without a backend (headless runs, tests) the address is only
// written to the log as "Open URL: <address>" and nothing is opened.
void OpenUrl(const std::string& address);

// Replaces the backend; an empty function restores the logging one.
// Set it before the frame loop starts; it runs on the main thread.
void SetOpenUrlBackend(std::function<void(const std::string&)> backend);

}  // namespace Engine
