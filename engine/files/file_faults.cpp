/*
 * Keeps one process-wide hook behind a mutex; Check hands each operation to it and returns the
 * errno value to fail with, or 0.
 */
#include "engine/files/file_faults.h"

#include <atomic>
#include <mutex>

namespace Engine {
namespace {

std::mutex g_mutex;
std::shared_ptr<FileFaults::Hook> g_hook;

}  // namespace

void FileFaults::SetHook(Hook hook) {
    auto shared = hook ? std::make_shared<Hook>(std::move(hook)) : nullptr;
    std::lock_guard lock(g_mutex);
    g_hook = std::move(shared);
}

void FileFaults::Clear() { SetHook(nullptr); }

int FileFaults::Check(FileOperation operation, const std::string& path) {
    std::shared_ptr<Hook> hook;
    {
        std::lock_guard lock(g_mutex);
        hook = g_hook;
    }
    // Runs outside the lock, so the hook may itself call SetHook.
    return hook ? (*hook)(operation, path) : 0;
}

ScopedFileFault::ScopedFileFault(FileOperation operation, int errorNumber, int skip) {
    // Shared, because std::function copies its target and an atomic cannot be copied.
    auto seen = std::make_shared<std::atomic<int>>(0);
    FileFaults::SetHook([=](FileOperation op, const std::string&) {
        if (op != operation) return 0;
        // With skip 2 the counter reads 0 and 1, which pass, then 2, which fails.
        return seen->fetch_add(1) >= skip ? errorNumber : 0;
    });
}

}  // namespace Engine
