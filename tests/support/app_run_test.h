#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/app_runner.h"
#include "tests/support/dump_query.h"

// What a test of whole runs of the application starts from: the runner, the
// dump queries and `json`, all in TestSupport, so that such a test needs only
// `using namespace TestSupport;`.
namespace TestSupport {

using json = nlohmann::json;

// A file of the application tests' own data (ad sandbox files, scripts), in the source tree.
inline std::string AppTestFile(const std::string& name) {
    std::string path = ADDON_SOURCE_DIR "/tests/app/";
    return path += name;
}

}  // namespace TestSupport
