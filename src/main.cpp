// Program entry: reads the command line, starts the desktop backend, then the game.
#include <algorithm>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "platform/desktop.hpp"
#include "platform/platform.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    const std::string program = sys_programpath(argc > 0 ? argv[0] : "sandreef");
    return sandreef_cli(program, args, [&](std::string& error) {
        auto backend = desktop_create(argc, argv, error);
        if (!backend) return false;
        plat_set(std::move(backend));
        return true;
    });
}
