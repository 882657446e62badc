#pragma once

#include "engine/core/signal.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "install/loaders/load_result.h"

namespace Scripts::FileLoaders {

// Anything that loads. Main thread only.
// - Load() while IsLoading() is true completes at once with InProgress,
//   starts nothing and raises no event.
// - Failed transfers arrive as LoadResult values, not as errors.
// - OnProgressUpdate handlers run on the main thread, only when the
//   progress (0 to 1) has changed.
// - IsLoaded() may be read at any time, also before the first Load().
class ILoader {
public:
    virtual ~ILoader() = default;

    virtual Engine::Sink<float> OnProgressUpdate() = 0;
    virtual bool IsLoading() const = 0;
    virtual bool IsLoaded() const = 0;
    // Continuations resume on the main thread.
    virtual Engine::Task<LoadResult> Load(Engine::CancellationToken token) = 0;
};

}  // namespace Scripts::FileLoaders
