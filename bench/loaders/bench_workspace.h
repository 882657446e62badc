/*
 * Writes a package file of a chosen size under the system's temporary folder and hands out the
 * paths to copy from and to. Callers check EnoughSpace before constructing a Workspace, since the
 * constructor does not check for room itself. Seconds and PeakMemoryMiB turn raw clock and kernel
 * readings into reported units.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

// What the loader benchmarks share: a folder with a large package file, and
// readings of time and memory.
namespace LoaderBench {

using Clock = std::chrono::steady_clock;

inline constexpr int64_t MIB = 1 << 20;

inline double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

inline double PeakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB. It is a high-water mark for the whole process, so earlier
    // benchmarks count too.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A folder with the package file of the given size and an empty data folder;
// removed with the object.
class Workspace {
public:
    explicit Workspace(int64_t megabytes) {
        // The process id keeps concurrent runs apart; two Workspaces alive in one process would
        // share this folder.
        _root = std::filesystem::temp_directory_path() / ("addon-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_root / "package");
        std::filesystem::create_directories(_root / "data");
        std::ofstream out(_root / "package/addon.addonpkg", std::ios::binary);
        std::string block(static_cast<size_t>(MIB), '\0');
        for (int64_t i = 0; i < megabytes; ++i) {
            // Marks one byte per 4096; j adds nothing to the low byte, so block 3 carries 3s and
            // block 256 repeats block 0.
            for (size_t j = 0; j < block.size(); j += 4096) block[j] = static_cast<char>(i + j);
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
    }
    ~Workspace() {
        std::error_code error;
        std::filesystem::remove_all(_root, error);
    }
    std::string Package() const { return (_root / "package").string(); }
    std::string Data() const { return (_root / "data").string(); }
    std::string Source() const { return Package() + "/addon.addonpkg"; }

    static bool EnoughSpace(std::string* message) {
        struct statvfs info {};
        // A failed query counts as enough space.
        if (statvfs(std::filesystem::temp_directory_path().c_str(), &info) != 0) return true;
        double freeBytes = static_cast<double>(info.f_bavail) * static_cast<double>(info.f_frsize);
        if (freeBytes >= 1024.0 * MIB) return true;
        *message = "less than 1 GiB free in the temporary folder; skipped";
        return false;
    }

private:
    std::filesystem::path _root;
};

}  // namespace LoaderBench
