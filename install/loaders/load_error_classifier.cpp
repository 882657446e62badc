/*
 * Sorts a stored error by rethrowing it into a list of catch clauses. Clauses that use the lambda
 * log the error before answering, and the others answer quietly. An error for which no clause
 * returns falls through to the logging and report at the end.
 */
#include "install/loaders/load_error_classifier.h"

#include <stdexcept>
#include <string>

#include "engine/files/file_error.h"
#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "platform/analytics_client.h"

namespace Scripts::FileLoaders {

LoadResult LoadErrorClassifier::Classify(const std::exception_ptr& error) {
    auto logged = [&](LoadResult result) {
        Engine::Log::Exception(error);
        return result;
    };
    try {
        // The pointer must hold an error; rethrowing a null one is undefined.
        std::rethrow_exception(error);
    } catch (const Engine::OperationCanceledException&) {
        return LoadResult::Cancel;
    } catch (const Engine::HttpRequestException&) {
        return logged(LoadResult::ConnectionError);
    } catch (const Engine::WebException&) {
        return logged(LoadResult::ConnectionError);
    } catch (const Engine::FileNotFoundException&) {
        return logged(LoadResult::InternalError);
    } catch (const Engine::ArgumentException&) {
        return logged(LoadResult::InternalError);
    } catch (const std::invalid_argument&) {
        return logged(LoadResult::InternalError);
    } catch (const std::out_of_range&) {
        return logged(LoadResult::InternalError);
    } catch (const Engine::UnauthorizedAccessException&) {
        return logged(LoadResult::NoAccess);
    } catch (const std::exception& e) {
        if (std::string(e.what()).find(Engine::DISK_FULL_TEXT) != std::string::npos) return LoadResult::DiskIsFull;
    } catch (...) {
    }
    Engine::Log::Exception(error);
    Platform::AnalyticsClient::ReportUnhandledException(error);
    return LoadResult::UnknownError;
}

}  // namespace Scripts::FileLoaders
