// libFuzzer entry for the configuration file reader: any bytes, read in start-up's two passes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/config.hpp"
#include "app/tcontrol.hpp"
#include "platform/headless.hpp"
#include "support/globals.hpp"
#include "support/tcombo.hpp"
#include "support/twin.hpp"
#include "world/tcam.hpp"

namespace {

theadless* backend = nullptr;

// The headless backend once, with drivers to choose from; the work area the windows keep to.
void setup() {
    auto made = std::make_unique<theadless>();
    backend = made.get();
    backend->drivers = {"directsound", "pulse", "null"};
    plat_set(std::move(made));
    readworkarea();
}

// What start-up has built when it reads the file: the main window, the panel with its
// drivers and two languages, the camera, and every setting at its start value.
void startfresh() {
    settings = tsettings();
    cfgsetprogram("/nowhere/sandreef");
    mainwin = newwin("Sandreef", 80, 20, 800, 700, win_titlebar | win_resizable | win_hidden, 0);
    mainwin->minsize(400, 300);
    control = std::make_shared<tcontrol>();
    for (const char* language : {"Deutsch", "English"}) {
        control->langcombo->add(language);
        control->langfiles.push_back(language);
    }
    for (const std::string& d : snd_drivers()) control->soundcombo->add(d);
    cam = std::make_shared<tcam>();
}

void teardown() {
    gui_free(mainwin->g);  // the panel's window and every gadget go with it
    control = nullptr;
    mainwin = nullptr;
    cam = nullptr;
    backend->notices.clear();
}

std::vector<uint8_t> readandwrite(const std::vector<uint8_t>& file) {
    startfresh();
    const tstreamref s = tstream::frommemory(file);
    cfgread(s, 1);
    s->seek(0);
    cfgread(s, 0);
    control->init2();
    std::vector<uint8_t> written = cfgbytes();
    teardown();
    return written;
}

}  // namespace

// Whatever the bytes, reading them never fails, and what the game then writes is read back
// whole and unchanged: no setting creeps from run to run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (setup(), true);
    (void)ready;
    const std::vector<uint8_t> first = readandwrite(std::vector<uint8_t>(data, data + size));
    startfresh();
    const tcfgreport report = cfgread(tstream::frommemory(first), 0);
    teardown();
    if (report.damaged()) {
        std::fprintf(stderr, "%s\n", report.line("the written file").c_str());
        std::abort();
    }
    if (readandwrite(first) != first) {
        std::fprintf(stderr, "the configuration changes each time it is read and written\n");
        std::abort();
    }
    return 0;
}
