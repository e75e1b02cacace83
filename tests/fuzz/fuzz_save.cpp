// Fuzz entry of the save loader: any bytes go to the world's loader, which refuses or loads them.
//
// The English definitions are read once, as the game reads them, from the game directory the
// build names (SANDREEF_DATA_DIR) or the environment's SANDREEF_DATA; then a small island is
// made so that every refused file has a running world to leave untouched. A file that loads
// becomes the world the next input replaces.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.hpp"
#include "platform/headless.hpp"
#include "platform/platform.hpp"
#include "support/globals.hpp"
#include "support/ttimer2.hpp"
#include "world/tgame.hpp"

namespace {

std::string datadir() {
    if (const char* env = std::getenv("SANDREEF_DATA")) return env;
#ifdef SANDREEF_DATA_DIR
    return SANDREEF_DATA_DIR;
#else
    return "data";
#endif
}

bool setup() {
    plat_set(std::make_unique<theadless>());
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(datadir());
    if (!startheadless("lang/english.ini", 1)) std::abort();  // without the definitions nothing would be tested
    // No frame timer, as before: no loaded world plays on here.
    frametimer = nullptr;
    std::filesystem::current_path(here);
    // A loaded world never reaches a day change here, but nothing is to be written anyway.
    settings.autosave = 0;
    newisland(20, 20, 1);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setup();
    (void)ready;
    game->load(tstream::frommemory(std::vector<uint8_t>(data, data + size)));
    return 0;
}
