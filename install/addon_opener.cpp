/*
 * Checks that the copied file exists, passes its path to the Android bridge and turns whatever
 * that throws into an AddonOpenResult.
 */
#include "install/addon_opener.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "install/android_content_opener_wrapper.h"
#include "platform/analytics_client.h"

namespace {

AddonOpenResult ReportUnknown(const std::exception_ptr& error) {
    Engine::Log::Exception(error);
    Platform::AnalyticsClient::ReportUnhandledException(error);
    return AddonOpenResult::Unknown;
}

}  // namespace

AddonOpenResult AddonOpener::OpenAddon(const std::string& pathToAddon) {
    std::error_code error;
    // The overload with an error code returns false where the other would throw, so a path that
    // cannot be examined counts as Deleted, as does a directory.
    if (pathToAddon.empty() || !std::filesystem::is_regular_file(pathToAddon, error)) return AddonOpenResult::Deleted;

    try {
        AndroidContentOpenerWrapper::OpenContent(pathToAddon);
        return AddonOpenResult::Success;
    } catch (const Engine::JavaException& javaError) {
        // The message text is what tells a missing application from other Java errors, which are
        // all caught as the same type.
        if (std::string(javaError.what()).find(ACTIVITY_NOT_FOUND) != std::string::npos)
            return AddonOpenResult::NotInstalled;
        return ReportUnknown(std::current_exception());
    } catch (const Engine::NotSupportedException&) {
        return AddonOpenResult::NotSuported;
    } catch (...) {
        return ReportUnknown(std::current_exception());
    }
}
