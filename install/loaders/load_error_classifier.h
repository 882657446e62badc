#pragma once

#include <exception>

#include "install/loaders/load_result.h"

namespace Scripts::FileLoaders {

// Turns an error raised while loading into a result, by the first matching
// row (a kind includes its sub-kinds):
//   cancellation                      -> Cancel           quiet
//   HTTP request error, web error     -> ConnectionError  logged
//   file not found                    -> InternalError    logged
//   argument (also an invalid path)   -> InternalError    logged
//   access refused                    -> NoAccess         logged
//   message holding "Disk full."      -> DiskIsFull       quiet
//   anything else                     -> UnknownError     logged, then reported
// "Logged" is the debug log at exception level; "reported" is an
// unhandled-exception report to the analytics client.
class LoadErrorClassifier {
public:
    static LoadResult Classify(const std::exception_ptr& error);
};

}  // namespace Scripts::FileLoaders
