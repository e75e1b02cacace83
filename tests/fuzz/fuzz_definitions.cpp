// Fuzz target: a whole definition file, read by the panel, the status texts and every game reader as start-up reads it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/startup.hpp"
#include "app/tcontrol.hpp"
#include "environment/tsnd.hpp"
#include "environment/tstatus.hpp"
#include "fixtures/globals.hpp"
#include "fuzz/fuzzfiles.hpp"
#include "platform/platform.hpp"
#include "support/globals.hpp"
#include "support/pngfont.hpp"
#include "support/timgpool.hpp"
#include "support/trnd.hpp"
#include "support/tsinf.hpp"
#include "support/tsndpool.hpp"
#include "support/ttimer2.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"

namespace {

// The pictures and sounds the game's own files name are decoded once for the whole run:
// decoding them again for every input would make each input cost a second of music.
// They are shared by path as in the game, so an input sees what the pools hold after the
// game's own files were read (a path's first load fixes its cells and flags).
std::shared_ptr<timgpool> pictures;
std::shared_ptr<tsndpool> sounds;

// Start-up's globals, the panel, the world, then the definitions in start-up's order.
void readdefinitions(const tstreamref& def) {
    fuzzplatform();
    resetglobals();
    imgpool = pictures;
    sndpool = sounds;
    rnd = std::make_shared<trnd>(1);
    sintab = std::make_shared<tsinf>(10);
    cam = std::make_shared<tcam>();
    font = std::make_shared<pngfont>();
    snd = std::make_shared<tsnd>();
    status = std::make_shared<tstatus>();
    buildmainwindow("Sandreef");
    control = std::make_shared<tcontrol>();
    control->init(def);
    status->init(def);
    frametimer = ttimer2::create(static_cast<float>(awakerate));
    game = std::make_shared<tgame>();
    game->setcmax();
    readgamedefinitions(def);
}

}  // namespace

// Every reading runs in the game directory, as the game does: the names in a definition file
// are relative to it. libFuzzer's own paths stay relative to where it was started.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const tfuzzcwd here(SANDREEF_DATA_DIR);
    pictures = std::make_shared<timgpool>();
    sounds = std::make_shared<tsndpool>();
    for (const char* lang : {"lang/english.ini", "lang/deutsch.ini"}) {
        if (const tstreamref def = file_read(lang)) readdefinitions(def);
    }
    resetglobals();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tfuzzcwd here(SANDREEF_DATA_DIR);
    readdefinitions(tstream::frommemory(std::string(reinterpret_cast<const char*>(data), size)));
    resetglobals();
    return 0;
}
