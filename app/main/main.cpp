// The addon-catalogue executable.
#define SDL_MAIN_HANDLED
#include <string>
#include <vector>

#include "app/player.h"
#include "app/scenes.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The executable's path goes separately; it locates the executable's folder when
    // /proc/self/exe cannot be read.
    return App::RunPlayer(args, argc > 0 ? argv[0] : "addon-catalogue", App::RegisterScenes);
}
