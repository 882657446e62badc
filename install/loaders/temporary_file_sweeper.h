#pragma once

#include <string>
#include <vector>

namespace Scripts::FileLoaders {

// Removes the temporary files that copies cut short by a kill leave beside
// their targets, so that they never pile up. A copy writes into a file named
// like "abcdefgh.ijk.temp" (eight lower-case letters or digits, a dot, three
// more, then ".temp") in the target's folder and holds its lock while it
// runs; an orderly end always deletes it, so any such file found at start-up
// that no copy holds is a leftover. A locked one belongs to another instance
// running on the same data folder and is left alone. Main thread, before the
// first frame.
class TemporaryFileSweeper {
public:
    // True for a file name of exactly that shape.
    static bool IsTemporaryFileName(const std::string& name);

    // Removes the files of that shape from `dataFolder` itself and from the
    // folder of each file key under it (only keys that stay inside the data
    // folder; folders are not searched below). Directories of that name are
    // left alone. Never throws: a folder that is missing or cannot be read is
    // skipped, and a file that cannot be removed gives one warning. Answers
    // the paths removed.
    static std::vector<std::string> Sweep(const std::string& dataFolder, const std::vector<std::string>& fileKeys);
};

}  // namespace Scripts::FileLoaders
