#pragma once

#include <cstdint>
#include <string>

namespace Engine {

// The error text of an answer whose status is not 200: "HTTP/1.1 <code>
// <reason>", the reason from a fixed table whatever the server sent
// ("Unknown Status" for a code the table lacks).
std::string HttpStatusText(int64_t code);

}  // namespace Engine
