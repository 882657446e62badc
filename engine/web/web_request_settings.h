#pragma once

namespace Engine {

// Limits of network transfers, in seconds of wall time. A connection must be
// made within the connect time-out; a transfer that moves no byte for the
// low-speed time-out ends with "Request timeout".
struct WebRequestSettings {
    long connectTimeoutSeconds = 10;
    long lowSpeedTimeoutSeconds = 20;
};

}  // namespace Engine
