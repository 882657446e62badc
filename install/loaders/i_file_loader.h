#pragma once

#include <string>

#include "install/loaders/i_loader.h"

namespace Scripts::FileLoaders {

// A loader whose product is one file.
class IFileLoader : public ILoader {
public:
    // When true, an existing target is replaced by a fresh copy; when false,
    // it counts as loaded and is left in place.
    virtual bool IsOverwriteFile() const = 0;
    virtual void SetIsOverwriteFile(bool overwrite) = 0;
    // The full path of the target file; fixed for the loader's life.
    virtual const std::string& PathToFile() const = 0;
};

}  // namespace Scripts::FileLoaders
