#pragma once

// Helpers shared by the fuzz targets: a temporary folder of this process,
// file writes, splitting an input into parts, and a check that stops the run
// with a message libFuzzer reports as a crash.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "engine/io/log.h"

namespace Fuzz {

// A folder under $TMPDIR (or /tmp) that belongs to this process and is
// removed when it ends; parallel fuzz jobs never share files.
inline const std::filesystem::path& ProcessTempDir() {
    static const std::filesystem::path dir = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/reader-fuzz-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!::mkdtemp(buffer.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::filesystem::path made(buffer.data());
        static struct Cleanup {
            std::filesystem::path path;
            ~Cleanup() {
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        } cleanup{made};
        return made;
    }();
    return dir;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The input cut at every NUL byte.
inline std::vector<std::string> SplitAtNul(const uint8_t* data, size_t size, size_t maxParts = SIZE_MAX) {
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && parts.size() < maxParts)
            parts.emplace_back();
        else
            parts.back().push_back(static_cast<char>(data[i]));
    }
    return parts;
}

// A broken promise of the reader: print it and abort, so libFuzzer keeps the
// input as a crash.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "reader contract broken: %s\n", what.c_str());
    std::abort();
}
inline void Check(bool condition, const std::string& what) {
    if (!condition) Fail(what);
}

// Counts log lines and checks that none is empty; lines are not printed, so
// the fuzzer's own output stays readable.
class QuietLog : public Engine::LogSink {
public:
    void Write(const Engine::LogEntry& entry) override {
        Check(!entry.message.empty(), "an empty log line");
        ++lines;
    }
    int lines = 0;
};

inline QuietLog& InstallQuietLog() {
    static auto sink = [] {
        auto made = std::make_shared<QuietLog>();
        Engine::Log::RemoveAllSinks();
        Engine::Log::AddSink(made);
        return made;
    }();
    return *sink;
}

}  // namespace Fuzz
