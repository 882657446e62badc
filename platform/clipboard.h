#pragma once

#include <string>

namespace Platform {

// The system clipboard. With SDL's video running (a window, or the dummy
// driver of headless runs) it is SDL's clipboard; before that (unit tests)
// a process-local one, so copying never fails and can be read back.
class Clipboard {
public:
    static void SetText(const std::string& text);
    static std::string GetText();
};

}  // namespace Platform
