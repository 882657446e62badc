#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Engine {

// Errors the behaviour raises by kind. The kind is what the debug log records
// beside the message ("argument", "missing key", ...); anything else that
// escapes is of kind "error".
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    virtual const char* Kind() const noexcept { return "error"; }
};

#define ENGINE_EXCEPTION(Name, KindText)                                   \
    class Name : public Exception {                                       \
    public:                                                               \
        using Exception::Exception;                                       \
        const char* Kind() const noexcept override { return KindText; }   \
    };

ENGINE_EXCEPTION(ArgumentException, "argument")
ENGINE_EXCEPTION(NullReferenceException, "null reference")
ENGINE_EXCEPTION(KeyNotFoundException, "missing key")
ENGINE_EXCEPTION(InvalidOperationException, "invalid operation")
ENGINE_EXCEPTION(OperationCanceledException, "cancellation")
ENGINE_EXCEPTION(FileNotFoundException, "file not found")
ENGINE_EXCEPTION(UnauthorizedAccessException, "access refused")
ENGINE_EXCEPTION(HttpRequestException, "HTTP request")
ENGINE_EXCEPTION(WebException, "web")
ENGINE_EXCEPTION(JavaException, "Java")
ENGINE_EXCEPTION(NotSupportedException, "not supported")

#undef ENGINE_EXCEPTION

// Kind and message of a caught error, for logging and analytics.
struct ErrorInfo {
    std::string kind;
    std::string message;
};

ErrorInfo DescribeError(const std::exception_ptr& error);

}  // namespace Engine
