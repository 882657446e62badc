#pragma once

#include <cstddef>

namespace Engine {

// Sees a request's body as it is written to the download handler's file, on
// the request's worker thread: the bytes in file order, and OnRestart()
// whenever the file is emptied to start the body over. A transfer that
// resumes after a break only appends, so what was seen since the last
// restart is always exactly the file's content (a checksum over the pieces
// stays right).
class WebRequestBodyObserver {
public:
    virtual ~WebRequestBodyObserver() = default;
    virtual void OnRestart() = 0;
    virtual void OnBytes(const char* data, size_t size) = 0;
};

}  // namespace Engine
