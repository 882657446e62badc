/*
 * Rethrows a stored exception to sort it by type into a kind and a message for logs.
 */
#include "engine/io/exceptions.h"

#include <filesystem>

namespace Engine {

ErrorInfo DescribeError(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const Exception& e) {
        // Caught before std::exception, its base, or the kind from Kind() would be lost.
        return {e.Kind(), e.what()};
    } catch (const std::out_of_range& e) {
        return {"missing key", e.what()};
    } catch (const std::invalid_argument& e) {
        return {"argument", e.what()};
    } catch (const std::filesystem::filesystem_error& e) {
        return {"error", e.what()};
    } catch (const std::exception& e) {
        return {"error", e.what()};
    } catch (...) {
        return {"error", "unknown error"};
    }
    // Reached only with a null pointer, as a rethrown error returns from a catch.
    return {"error", "no error"};
}

}  // namespace Engine
