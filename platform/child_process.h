#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

#include "engine/core/world.h"

namespace Platform {

// Programs the application starts on the desktop (the game, the desktop's
// file opener). No shell is involved: the program gets the arguments as they
// are. A program name without '/' is searched on PATH. Main thread only.
class ChildProcess {
public:
    ChildProcess() = delete;

    // Starts the program and returns at once; the child is reaped later by
    // ReapFinished (the world's ChildProcessReaper calls it every frame).
    // Throws std::system_error when the program cannot be started.
    static pid_t Start(const std::string& program, const std::vector<std::string>& arguments);

    struct Output {
        int exitStatus = -1;  // -1 when it did not exit normally
        std::string standardOutput;
    };
    // Runs the program to its end and collects what it writes to its standard
    // output. For short queries only: the caller waits.
    static Output Run(const std::string& program, const std::vector<std::string>& arguments);

    // Reaps the started children that have ended, without waiting; returns
    // how many were reaped.
    static int ReapFinished();
    // Started children not reaped yet.
    static int Running();
};

// Reaps ended children at the end of every frame of its world.
class ChildProcessReaper : public Engine::FrameSystem {
public:
    explicit ChildProcessReaper(Engine::World&) {}
    void RunPhase(Engine::FramePhase phase) override;
};

}  // namespace Platform
