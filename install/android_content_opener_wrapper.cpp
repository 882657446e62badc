/*
 * Hands a file path and the current activity to a static Java method, looking up both cached
 * handles on the first call and reusing them afterwards.
 */
#include "install/android_content_opener_wrapper.h"

#include <vector>

#include "platform/desktop_java_player.h"

std::unique_ptr<Platform::JavaClass> AndroidContentOpenerWrapper::m_ajc;
Platform::JavaObjectPtr AndroidContentOpenerWrapper::m_context;

void AndroidContentOpenerWrapper::OpenContent(const std::string& filePath) {
    Platform::JavaClass& plugin = AJC();
    std::vector<Platform::JavaValue> arguments;
    arguments.reserve(2);
    arguments.emplace_back(Context());
    arguments.emplace_back(filePath);
    plugin.CallStatic(OPEN_CONTENT_METHOD, arguments);
}

void AndroidContentOpenerWrapper::ForgetCachedHandles() {
    m_ajc.reset();
    m_context.reset();
}

Platform::JavaClass& AndroidContentOpenerWrapper::AJC() {
    if (!m_ajc) m_ajc = std::make_unique<Platform::JavaClass>(PLUGIN_CLASS_NAME);
    return *m_ajc;
}

const Platform::JavaObjectPtr& AndroidContentOpenerWrapper::Context() {
    if (m_context) return m_context;
    Platform::JavaClass player(Platform::DesktopJavaPlayer::CLASS_NAME);
    try {
        m_context = player.GetStaticObject(Platform::DesktopJavaPlayer::CURRENT_ACTIVITY_FIELD);
    } catch (...) {
        // The player class serves only to read one field, so it is released on the failing path as
        // well as the normal one. After a throw m_context is still empty, and the next call looks
        // the activity up again.
        player.Release();
        throw;
    }
    player.Release();
    return m_context;
}
