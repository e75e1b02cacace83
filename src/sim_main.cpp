// Program entry of the simulation: the game's world on the headless backend, from the command line.
#include <memory>

#include "app/tsim.hpp"
#include "platform/headless.hpp"
#include "platform/platform.hpp"

int main(int argc, char** argv) {
    auto backend = std::make_unique<theadless>();
    backend->realclock = true;
    plat_set(std::move(backend));
    return sandreef_sim(argc, argv);
}
