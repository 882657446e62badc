#pragma once

#include <string>

// The full path of the add-on file copied last. A process-wide holder for the
// main thread; it starts empty at every launch.
class CurrentAddonPathToFileContainer {
public:
    CurrentAddonPathToFileContainer() = delete;

    static const std::string& PathToFile();
    // Stores the path; an empty one is ignored and the previous path stays.
    static void SetPathToFile(const std::string& path);

    // Back to the start-of-launch state; for tests.
    static void Clear();
};
