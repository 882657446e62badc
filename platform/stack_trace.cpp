/*
 * Captures the calling thread's frames with backtrace, has backtrace_symbols turn them into text,
 * and demangles the function name in each line that holds one.
 */
#include "platform/stack_trace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace Platform {
namespace {

// "binary(mangled+0x1f) [0x...]": the demangled name, else the line as it is.
std::string DescribeFrame(const char* symbol) {
    std::string line = symbol;
    // The search for '+' starts at the parenthesis, so one in the binary's path is not taken. In
    // "app(+0x1f)" it follows the parenthesis directly: there is no name, and the line is returned
    // whole.
    size_t open = line.find('('), plus = line.find('+', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
    std::string mangled = line.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
    // A plain C name such as "main" does not demangle and is used as it stands.
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    return name + " in " + line.substr(0, open);
}

}  // namespace

std::string CurrentStackTrace(int skip) {
    constexpr int MAX_FRAMES = 64;
    void* frames[MAX_FRAMES];
    int count = backtrace(frames, MAX_FRAMES);
    // The pointers and their strings share one malloc'd block, so a single free releases both.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::string trace;
    if (!symbols) return trace;
    // Frame 0 is this function.
    for (int i = 1 + std::max(0, skip); i < count; ++i) trace += DescribeFrame(symbols.get()[i]) + "\n";
    return trace;
}

}  // namespace Platform
