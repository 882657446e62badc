#pragma once

#include "engine/io/exceptions.h"

namespace Scripts::FileLoaders {

// A fresh copy whose digest differs from the catalogue's checksum; it has
// been deleted before it could be moved into place.
class ChecksumMismatchException : public Engine::Exception {
public:
    using Engine::Exception::Exception;
};

}  // namespace Scripts::FileLoaders
