// Fuzz target: the configuration file, read in the game's two passes around a built panel, then written back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/config.hpp"
#include "app/startup.hpp"
#include "app/tcontrol.hpp"
#include "fixtures/globals.hpp"
#include "fuzz/fuzzfiles.hpp"
#include "platform/platform.hpp"
#include "support/globals.hpp"
#include "support/twin.hpp"
#include "world/tcam.hpp"

namespace {

// Start-up as far as the configuration goes: the main window, the panel and the camera,
// the panel-only pass, then the whole file.
void startwith(std::string_view cfg) {
    fuzzplatform();
    resetglobals();
    readworkarea();
    cfgsetprogram(fuzzdir() + "/sandreef");
    fuzzfile("sandreef.cfg", cfg);
    buildmainwindow("Sandreef");
    cam = std::make_shared<tcam>();
    control = std::make_shared<tcontrol>();
    control->init1();
    cfgload(1);
    cfgload(0);
    control->init2();
}

std::string saved() {
    fuzzcheck(cfgsave() == 1, "the configuration file could not be written");
    const tstreamref s = file_read(cfgname());
    fuzzcheck(s != nullptr, "the written configuration file cannot be read");
    const std::vector<uint8_t>& b = s->bytes();
    return std::string(b.begin(), b.end());
}

}  // namespace

// Whatever a file held, what the game writes after reading it is a fixed point: read again,
// it is written back byte for byte (no setting creeps from run to run).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    startwith(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string first = saved();
    startwith(first);
    fuzzcheck(saved() == first, "the configuration changes each time it is read and written");
    resetglobals();
    return 0;
}
