#include "engine/files/random_file_name.h"

#include <cerrno>
#include <cstdint>
#include <sys/random.h>

#include "engine/files/file_error.h"

namespace Engine {

std::string SystemRandomFileName() {
    static constexpr char ALPHABET[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    uint8_t bytes[11];
    size_t got = 0;
    while (got < sizeof bytes) {
        ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IOException("The system gave no random bytes for a file name.");
        }
        got += static_cast<size_t>(n);
    }
    std::string name;
    for (size_t i = 0; i < sizeof bytes; ++i) {
        if (i == 8) name += '.';
        // 256 % 36 leaves a slight lean towards the first letters; a name
        // needs no more than being unforeseeable.
        name += ALPHABET[bytes[i] % 36];
    }
    return name;
}

}  // namespace Engine
