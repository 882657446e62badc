#pragma once

#include <string>

namespace Engine {

// Writes `contents` to `path` through the temporary file `path` + ".writing"
// and a rename, so that a crash leaves the old or the new file, never a torn
// one. The temporary file is created only where nothing stands, never
// through a link, and locked while it is written: a leftover of a write cut
// short (unlocked) is removed first, and one that another process is writing
// makes this write fail, for a later try. Answers whether the file was
// replaced; on failure `error` (when given) says why.
bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string* error = nullptr);

}  // namespace Engine
