#pragma once

#include <string>

namespace Engine {

// The error text of a transfer that ended without an answer (response code
// 0), from libcurl's result code and the status a proxy answered to a
// tunnel request (0 when none did). These are the texts the loaders
// classify; a failure without a text of its own keeps libcurl's description.
std::string TransferErrorText(int curlCode, long proxyConnectCode);

// Whether a transfer that had begun receiving a body was broken off in a way
// that a range request may continue.
bool IsBrokenTransfer(int curlCode);

}  // namespace Engine
