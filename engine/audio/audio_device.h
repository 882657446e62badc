#pragma once

#include <string>

namespace Engine {

// The process's sound output (SDL_mixer). Open it once after SDL is up; a
// machine without sound logs one line and the run goes on silent: every
// one-shot is then counted but not heard. Main thread only.
class AudioDevice {
public:
    static constexpr int CHANNELS = 32;  // one-shots that can overlap

    // True when sound plays; false (and one warning) when no device opened.
    static bool Open();
    // Stops all sounds and frees the decoded clips.
    static void Close();
    static bool IsOpen();
    // Number of one-shots that are sounding now (0 when silent).
    static int PlayingCount();
};

}  // namespace Engine
