#pragma once

#include <memory>
#include <string>

#include "platform/java_bridge.h"

// The thin bridge to the content-opener plugin. The plugin class handle and
// the activity handle are made on first use and kept for the life of the
// process; the activity is never refreshed. Main thread only.
class AndroidContentOpenerWrapper {
public:
    static constexpr const char* PLUGIN_CLASS_NAME = "com.bramblewick.tolven.quarloplugin.ContentOpener";
    static constexpr const char* OPEN_CONTENT_METHOD = "OpenContent";

    AndroidContentOpenerWrapper() = default;

    // Asks the plugin to open the file with the application that handles it.
    // Raises the bridge's errors (JavaException, NotSupportedException).
    static void OpenContent(const std::string& filePath);

    // Drops both cached handles, as a new process starts without them. For
    // tests that give each case a Java side of its own.
    static void ForgetCachedHandles();

private:
    static Platform::JavaClass& AJC();
    static const Platform::JavaObjectPtr& Context();

    static std::unique_ptr<Platform::JavaClass> m_ajc;
    static Platform::JavaObjectPtr m_context;
};
