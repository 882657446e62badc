/*
 * Forwards clock reads and settings to whichever world is current on the calling thread, looked up
 * anew on each call. Where no world is current, World::Current() throws InvalidOperationException,
 * so a call needs a living world made or scoped on that thread.
 */
#pragma once

#include "engine/core/world.h"

namespace Engine {

// The current world's clock, for feature code.
struct Time {
    static float DeltaTime() { return World::Current().GetClock().DeltaTime(); }
    static float UnscaledDeltaTime() { return World::Current().GetClock().UnscaledDeltaTime(); }
    static double GameTime() { return World::Current().GetClock().GameTime(); }
    static double RealTime() { return World::Current().GetClock().RealTime(); }
    static float TimeScale() { return World::Current().GetClock().TimeScale(); }
    static void SetTimeScale(float scale) { World::Current().GetClock().SetTimeScale(scale); }
    static int64_t FrameCount() { return World::Current().GetClock().FrameCount(); }
    static void SetTargetFrameRate(int fps) { World::Current().GetClock().SetTargetFrameRate(fps); }
};

}  // namespace Engine
