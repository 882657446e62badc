#pragma once

#include <string>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

namespace Scripts::FileLoaders {

// The SHA-256 of copies already in the data folder, read off the main
// thread: the file is streamed through a web request (its worker hashes it;
// the body goes nowhere). Digests are kept per path and file state (size and
// modification time), so an unchanged copy is read once a run. Main thread
// only; a copy that cannot be read answers an empty digest.
class ExistingCopyDigests {
public:
    ExistingCopyDigests() = delete;

    static Engine::Task<std::string> DigestOf(std::string path, Engine::CancellationToken token);
    // Forgets every digest (tests).
    static void Clear();
};

}  // namespace Scripts::FileLoaders
