/*
 * Keeps weak references to running requests and lets their transfers move on once a frame, in
 * EarlyUpdate. Finished or released states drop out in Prune().
 */
#include "engine/web/web_request_system.h"

#include <algorithm>
#include <chrono>

#include "engine/web/web_request_state.h"

namespace Engine {

WebRequestSystem::~WebRequestSystem() {
    for (auto& weak : _requests)
        if (auto state = weak.lock()) {
            state->Abort();
            // Abort() returns at once for a finished request, whose thread may still need joining.
            state->Join();
        }
}

void WebRequestSystem::Add(const std::shared_ptr<WebRequestState>& state) {
    Prune();
    _requests.push_back(state);
}

void WebRequestSystem::RunPhase(FramePhase phase) {
    if (phase != FramePhase::EarlyUpdate) return;
    Prune();
    // Taken once before the loop, so all network waits share the same 100 ms.
    auto deadline = std::chrono::steady_clock::now() + NETWORK_FRAME_WAIT;
    for (auto& weak : _requests) {
        auto state = weak.lock();
        if (!state) continue;
        if (!state->IsNetwork())
            state->GrantChunk();
        else if (IsVirtual())
            state->WaitForNextChunk(deadline);
    }
}

size_t WebRequestSystem::RunningCount() const {
    size_t count = 0;
    for (auto& weak : _requests)
        if (auto state = weak.lock(); state && state->IsRunning()) ++count;
    return count;
}

void WebRequestSystem::Prune() {
    _requests.erase(std::remove_if(_requests.begin(), _requests.end(),
                                   [](auto& weak) {
                                       auto state = weak.lock();
                                       // A state not yet started counts as not running, so Start()
                                       // must come before the next prune.
                                       return !state || !state->IsRunning();
                                   }),
                    _requests.end());
}

}  // namespace Engine
