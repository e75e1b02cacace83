// Program entry: starts the desktop backend, then the game.
#include <cstdio>
#include <string>

#include "app/startup.hpp"
#include "platform/desktop.hpp"
#include "platform/platform.hpp"

int main(int argc, char** argv) {
    std::string error;
    auto backend = desktop_create(argc, argv, error);
    if (!backend) {
        std::fprintf(stderr, "sandreef: %s\n", error.c_str());
        return 1;
    }
    plat_set(std::move(backend));
    return sandreef_main(sys_programpath(argc > 0 ? argv[0] : "sandreef"));
}
