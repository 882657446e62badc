#pragma once

#include <string>

namespace Engine {

// A language the application offers: its code ("en", "ru") and the name the
// language has in itself ("English", "Русский").
struct Locale {
    std::string code;
    std::string name;
    bool operator==(const Locale& other) const { return code == other.code; }
};

}  // namespace Engine
