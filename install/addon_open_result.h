#pragma once

#include <cstdint>

// The outcome of handing an add-on file to the game.
enum class AddonOpenResult : int32_t {
    Success = 0,       // the plugin accepted the file
    Deleted = 1,       // no file at the path (removed after the copy)
    NotInstalled = 2,  // no application opens the file: the game is not installed
    NotSuported = 3,   // the platform cannot make the call
    Unknown = 4,       // any other failure; logged and reported
};

// The enumeration name ("NotInstalled").
const char* AddonOpenResultName(AddonOpenResult result);
