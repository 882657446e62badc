/*
 * Gives each load outcome a fixed text name.
 */
#include "install/loaders/load_result.h"

namespace Scripts::FileLoaders {

const char* LoadResultName(LoadResult result) {
    // Leaving out a default label lets compilers warn when a new enumerator has no case.
    switch (result) {
        case LoadResult::InProgress: return "InProgress";
        case LoadResult::Success: return "Success";
        case LoadResult::Cancel: return "Cancel";
        case LoadResult::DiskIsFull: return "DiskIsFull";
        case LoadResult::NoAccess: return "NoAccess";
        case LoadResult::InternalError: return "InternalError";
        case LoadResult::ConnectionError: return "ConnectionError";
        case LoadResult::UnknownError: return "UnknownError";
    }
    // Reached only by a value outside the enumeration, such as 8 cast to it.
    return "UnknownError";
}

}  // namespace Scripts::FileLoaders
