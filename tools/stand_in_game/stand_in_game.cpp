// A stand-in for the sandbox game: the program the desktop (or the
// application's --game-handler option) starts with an add-on file to open.
// It appends each path it is handed, one a line, to the file named by
// $ADDON_GAME_RECORD, or, when that is not set, to
// $XDG_DATA_HOME/addon-stand-in-game/opened.txt
// (~/.local/share/... without XDG_DATA_HOME), making any missing folders on
// the way, and then says where it wrote.
// Exit status: 0 when every path was recorded, 1 when recording failed,
// 2 when no path was given.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string RecordPath() {
    if (const char* record = std::getenv("ADDON_GAME_RECORD"); record && *record) return record;
    std::string dataHome;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        dataHome = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        dataHome = std::string(home) + "/.local/share";
    else
        return "";
    return dataHome + "/addon-stand-in-game/opened.txt";
}

// Creates every missing folder above `file` (a fresh home has no
// ~/.local/share yet); answers false when one cannot be made.
bool MakeParentFolders(const std::string& file) {
    for (size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1)) {
        const std::string folder = file.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

// One write per line with O_APPEND, so that records of games started at
// the same time do not interleave.
bool Append(int file, const std::string& line) {
    const char* data = line.data();
    size_t left = line.size();
    while (left > 0) {
        ssize_t written = write(file, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE...\n", argv[0]);
        return 2;
    }
    const std::string record = RecordPath();
    if (record.empty()) {
        std::fprintf(stderr, "stand-in game: set ADDON_GAME_RECORD or HOME\n");
        return 1;
    }
    if (!MakeParentFolders(record)) {
        std::fprintf(stderr, "stand-in game: cannot make the folder of %s: %s\n", record.c_str(), std::strerror(errno));
        return 1;
    }
    int file = open(record.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (file < 0) {
        std::fprintf(stderr, "stand-in game: cannot open %s: %s\n", record.c_str(), std::strerror(errno));
        return 1;
    }
    bool ok = true;
    for (int i = 1; i < argc; ++i) ok = Append(file, std::string(argv[i]) + "\n") && ok;
    ok = close(file) == 0 && ok;
    // Quiet when a test or script names the record; a person sees where it went.
    if (!std::getenv("ADDON_GAME_RECORD"))
        std::printf("stand-in game: opened %d file(s), recorded in %s\n", argc - 1, record.c_str());
    return ok ? 0 : 1;
}
