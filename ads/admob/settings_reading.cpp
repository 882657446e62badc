/*
 * Reads a whole settings file into memory as text.
 */
#include "ads/admob/settings_reading.h"

#include <fstream>
#include <sstream>

#include "engine/io/log.h"

namespace Scripts::AD::Admob::Detail {

std::optional<std::string> ReadSettingsFile(const std::string& path, const std::string& what) {
    // Binary mode keeps the bytes as they are, without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Engine::Log::Warning(what + " not found at " + path + "; using the defaults");
        return std::nullopt;
    }
    std::stringstream text;
    // An empty file gives an empty string, not nullopt, which stands for a failed open.
    text << in.rdbuf();
    return text.str();
}

}  // namespace Scripts::AD::Admob::Detail
