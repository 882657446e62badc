#pragma once

#include <cstddef>

namespace Engine {

// Sees the body of a web request as it is written to its file, on the
// request's worker thread, piece by piece in order (a checksum computed
// while the copy is made, without reading the file again). A request with an
// observer copies through memory instead of letting the kernel copy.
class DownloadObserver {
public:
    virtual ~DownloadObserver() = default;
    // Called before the piece is written; never for an aborted remainder.
    virtual void OnBytes(const char* data, size_t size) = 0;
};

}  // namespace Engine
