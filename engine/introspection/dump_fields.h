#pragma once

#include <string>
#include <vector>

namespace Engine {

// The fields one component adds to its entry in a dump, beside "type".
// Values are written in the order they are set.
class DumpFields {
public:
    explicit DumpFields(void* json) : _json(json) {}
    void Set(const std::string& key, bool value);
    void Set(const std::string& key, int value);
    void Set(const std::string& key, double value);
    void Set(const std::string& key, const std::string& value);
    void Set(const std::string& key, const char* value) { Set(key, std::string(value)); }
    void Set(const std::string& key, const std::vector<double>& values);

private:
    void* _json;  // the entry's nlohmann::json object, kept out of this header
};

}  // namespace Engine
