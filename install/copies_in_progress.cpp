/*
 * Counts live scopes per file key, so overlapping copies share one entry.
 */
#include "install/copies_in_progress.h"

#include <map>

namespace {
std::map<std::string, int>& Counts() {
    static std::map<std::string, int> counts;
    return counts;
}
}  // namespace

CopiesInProgress::Scope::Scope(std::string fileKey) : _fileKey(std::move(fileKey)) { ++Counts()[_fileKey]; }

CopiesInProgress::Scope::~Scope() {
    auto it = Counts().find(_fileKey);
    // With two scopes the count falls 2, 1, 0; Contains tests presence, so zero must erase.
    if (it != Counts().end() && --it->second <= 0) Counts().erase(it);
}

bool CopiesInProgress::Contains(const std::string& fileKey) { return Counts().count(fileKey) > 0; }
