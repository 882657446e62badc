#pragma once

#include <optional>
#include <string>

namespace Scripts::AD::Admob::Detail {

// The text of a settings file, or none (with one warning) when it cannot be read.
std::optional<std::string> ReadSettingsFile(const std::string& path, const std::string& what);

}  // namespace Scripts::AD::Admob::Detail
