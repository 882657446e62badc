/*
 * Starts programs with posix_spawnp, either left to run on their own or waited for with their
 * output. Start puts the pid in a process-wide list, from which ReapFinished removes children that
 * have ended; Run waits for its own child and never lists it. ChildProcessReaper drives the
 * reaping once a frame while the list is not empty.
 */
#include "platform/child_process.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

namespace Platform {
namespace {

std::vector<pid_t>& Started() {
    static std::vector<pid_t> started;
    return started;
}

// The pointers refer into program and arguments, so both must outlive the result. "sleep" with
// {"5"} gives "sleep", "5" and the closing null that the spawn call needs.
std::vector<char*> ArgumentVector(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments,
            const posix_spawn_file_actions_t* actions) {
    std::vector<char*> argv = ArgumentVector(program, arguments);
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), actions, nullptr, argv.data(), environ);
    // The error number is the return value here, not errno.
    if (error != 0) throw std::system_error(error, std::generic_category(), "Cannot run program \"" + program + "\"");
    return pid;
}

}  // namespace

pid_t ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments) {
    // Clears ended children even when no reaper is running frames.
    ReapFinished();
    pid_t pid = Spawn(program, arguments, nullptr);
    Started().push_back(pid);
    return pid;
}

ChildProcess::Output ChildProcess::Run(const std::string& program, const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child runs these in order: drop the read end, make the write end its standard output,
    // then close the spare descriptor.
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    pid_t pid = 0;
    try {
        pid = Spawn(program, arguments, &actions);
    } catch (...) {
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        throw;
    }
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this end open, read would never report end of file.
    close(pipeEnds[1]);

    Output output;
    char buffer[4096];
    // The pipe is drained before waitpid, because a child that fills it blocks until someone
    // reads.
    for (;;) {
        ssize_t count = read(pipeEnds[0], buffer, sizeof buffer);
        if (count > 0) {
            output.standardOutput.append(buffer, static_cast<size_t>(count));
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    close(pipeEnds[0]);

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    output.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

int ChildProcess::ReapFinished() {
    int reaped = 0;
    // Asks for each listed pid by number, so the exit status of a child that Run waits for is not
    // taken.
    std::erase_if(Started(), [&](pid_t pid) {
        int status = 0;
        pid_t result = waitpid(pid, &status, WNOHANG);
        // Ended (reaped now), or no longer our child to wait for.
        if (result == pid || (result < 0 && errno == ECHILD)) {
            ++reaped;
            return true;
        }
        return false;
    });
    return reaped;
}

int ChildProcess::Running() { return static_cast<int>(Started().size()); }

void ChildProcessReaper::RunPhase(Engine::FramePhase phase) {
    if (phase == Engine::FramePhase::EndOfFrame && ChildProcess::Running() > 0) ChildProcess::ReapFinished();
}

}  // namespace Platform
