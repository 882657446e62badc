#pragma once

#include <functional>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

namespace Engine {

// Waits for tasks, run by the current world's TaskScheduler.
// Ordering guarantees:
// - A token already cancelled when a wait is made fails it at once with
//   OperationCanceledException; no frame passes.
// - A pending wait ends in the Continuations phase of a frame after the one in
//   which it began (never inside the call); waits that end in the same frame
//   resume in the order they began.
// - A token cancelled during a wait ends it with OperationCanceledException at
//   the next Continuations phase.
// - Timed waits measure from the frame time at which they began: the scaled
//   wait ends in the first later frame whose game time has advanced by at
//   least `seconds` (time scale 0 freezes it), the real-time wait likewise on
//   real time. A wait of zero or fewer seconds ends in the next frame.
// - A timed wait may be made on any thread: it is handed to the main thread
//   and begins at the next frame's EarlyUpdate; its awaiter always resumes on
//   the main thread.

// Ends at the next frame.
Task<> NextFrame(CancellationToken token = {});
// `seconds` of scaled game time.
Task<> Delay(float seconds, CancellationToken token = {});
// `seconds` of real time; not affected by the time scale.
Task<> DelayRealtime(float seconds, CancellationToken token = {});
// Ends when the predicate answers true: checked once when the wait is made
// (true: completes at once) and then once per frame. An error from the
// predicate fails the wait with that error.
Task<> WaitUntil(std::function<bool()> predicate, CancellationToken token = {});

}  // namespace Engine
