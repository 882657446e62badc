/*
 * Opens and closes the process-wide SDL_mixer output, with its state in two flags: whether it is
 * open, and whether SDL's audio subsystem was started here.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/audio_clip.h"
#include "engine/io/log.h"

namespace Engine {

void CloseAllClips();  // audio_clip.cpp

namespace {
bool g_open = false;
bool g_initedSubsystem = false;
}  // namespace

bool AudioDevice::Open() {
    if (g_open) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("No sound device, going on silent: ") + SDL_GetError());
            return false;
        }
        // Remembered so that the subsystem is shut down again only if this code started it.
        g_initedSubsystem = true;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("No sound device, going on silent: ") + Mix_GetError());
        if (g_initedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_initedSubsystem = false;
        return false;
    }
    Mix_AllocateChannels(CHANNELS);
    g_open = true;
    return true;
}

void AudioDevice::Close() {
    if (!g_open) return;
    // The order matters: channels stop before their chunks are freed, and the chunks are freed
    // while the mixer is still open.
    Mix_HaltChannel(-1);
    CloseAllClips();
    Mix_CloseAudio();
    if (g_initedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_initedSubsystem = false;
    g_open = false;
}

bool AudioDevice::IsOpen() { return g_open; }

int AudioDevice::PlayingCount() { return g_open ? Mix_Playing(-1) : 0; }

}  // namespace Engine
