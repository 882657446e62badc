/*
 * Turns an open result into its name, spelled as in the enumeration.
 */
#include "install/addon_open_result.h"

const char* AddonOpenResultName(AddonOpenResult result) {
    switch (result) {
        case AddonOpenResult::Success: return "Success";
        case AddonOpenResult::Deleted: return "Deleted";
        case AddonOpenResult::NotInstalled: return "NotInstalled";
        case AddonOpenResult::NotSuported: return "NotSuported";
        case AddonOpenResult::Unknown: return "Unknown";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "Unknown";
}
