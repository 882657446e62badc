#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/app_runner.h"

namespace TestSupport {

// The pages' container in the catalogue scene's dumps.
inline const std::string PAGES = "Canvas/Pages/";

// The dump the run wrote under that name; an empty object (and a failed
// expectation) when there is none.
nlohmann::json Dump(const AppRun& run, const std::string& name);

// The first object called `name`, or whose path is `name` or ends in "/name"
// (a `name` that starts with '/' is that ending itself), as the script runner
// finds them.
const nlohmann::json* Find(const nlohmann::json& dump, const std::string& name);

// The component of that type on the object Find() gives.
const nlohmann::json* ComponentOf(const nlohmann::json& dump, const std::string& name, const std::string& type);

// The text of the Text component on the object Find() gives, or
// "<no text at NAME>" (which no expected text equals).
std::string TextOf(const nlohmann::json& dump, const std::string& name);

// Whether the object Find() gives exists and is visible.
bool Visible(const nlohmann::json& dump, const std::string& name);

// The pages alive in a dump: the names of the objects right under the pages' container.
std::vector<std::string> PagesIn(const nlohmann::json& dump);

}  // namespace TestSupport
