#pragma once

#include <string>

namespace Engine {

// SDL, SDL_image and SDL_ttf for the life of the object. Headless sessions
// pin the dummy video driver, the software renderer and the dummy audio
// driver before SDL starts, so they never need a display or a sound card.
class SdlSession {
public:
    enum class Mode { Window, Headless };

    explicit SdlSession(Mode mode);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool Ok() const { return _ok; }
    const std::string& Error() const { return _error; }

private:
    bool _ok = false;
    std::string _error;
};

}  // namespace Engine
