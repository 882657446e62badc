#pragma once

#include <string>

// The add-on files whose copy is being made now, by file key, so that a
// removal can be refused meanwhile. Main thread only.
class CopiesInProgress {
public:
    CopiesInProgress() = delete;

    // Marks a key for its lifetime (copies of one key may overlap).
    class Scope {
    public:
        explicit Scope(std::string fileKey);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::string _fileKey;
    };

    static bool Contains(const std::string& fileKey);
};
