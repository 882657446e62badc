/*
 * Writes typed values into the JSON object behind an untyped pointer; setting a key again replaces
 * its value.
 */
#include "engine/introspection/dump_fields.h"

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

// Unchecked cast: the pointer given to DumpFields must be a live nlohmann::json.
nlohmann::json& Json(void* p) { return *static_cast<nlohmann::json*>(p); }

}  // namespace

void DumpFields::Set(const std::string& key, bool value) { Json(_json)[key] = value; }
void DumpFields::Set(const std::string& key, int value) { Json(_json)[key] = value; }
void DumpFields::Set(const std::string& key, double value) { Json(_json)[key] = value; }
void DumpFields::Set(const std::string& key, const std::string& value) { Json(_json)[key] = value; }
void DumpFields::Set(const std::string& key, const std::vector<double>& values) { Json(_json)[key] = values; }

}  // namespace Engine
