// Start-up: the global objects, the default key bindings, the application object.
#include "app/startup.hpp"

#include "app/buildinfo.hpp"
#include "app/config.hpp"
#include "app/tcontrol.hpp"
#include "app/tmainapplet.hpp"
#include "environment/tsnd.hpp"
#include "environment/tstatus.hpp"
#include "platform/platform.hpp"
#include "support/codes.hpp"
#include "support/globals.hpp"
#include "support/pngfont.hpp"
#include "support/tev.hpp"
#include "support/timgbox.hpp"
#include "support/timgpool.hpp"
#include "support/tkeybind.hpp"
#include "support/trnd.hpp"
#include "support/tsinf.hpp"
#include "support/tsndpool.hpp"
#include "support/ttimer2.hpp"
#include "support/twin.hpp"
#include "creatures/tnpcobj.hpp"
#include "creatures/tplayerobj.hpp"
#include "items/tcombination.hpp"
#include "items/tinventory.hpp"
#include "items/titem.hpp"
#include "items/titembuilding.hpp"
#include "items/titemtools.hpp"
#include "objects/tobj.hpp"
#include "world/tcam.hpp"
#include "world/tdefinitions.hpp"
#include "world/tgame.hpp"
#include "world/ttileobj.hpp"

namespace {

// Window style of the main window: title bar, resizable, hidden until ready, accepts files.
constexpr int32_t mainstyle = win_titlebar | win_resizable | win_hidden | win_acceptfiles;
// Below this the status screen, the sky clock and a message box no longer fit.
constexpr int32_t mainminw = 400, mainminh = 300;

}  // namespace

// The window opens hidden at (80, 20) with an 800 by 700 size. The canvas is aligned to all four
// edges so it follows the window when it is resized, and it is made the window's child before both
// are reset.
void buildmainwindow(const std::string& title) {
    gui_settitle(title);
    mainwin = newwin(title, 80, 20, 800, 700, mainstyle, 0);
    mainwin->minsize(mainminw, mainminh);
    canvas = newcan(0, 0, mainwin->cw, mainwin->ch, mainwin->g, 0);
    gui_layout(canvas->g, edge_aligned, edge_aligned, edge_aligned, edge_aligned);
    mainwin->kid = canvas->g;
    canvas->resize(800, 700, *mainwin);
    mainwin->reset();
    canvas->reset();
}

// Every global named here is replaced by a new object, so a second call starts from an empty
// world. The seed is used only for the generator.
void startheadlessglobals(uint32_t seed) {
    rnd = std::make_shared<trnd>(seed);
    sintab = std::make_shared<tsinf>(10);
    imgpool = std::make_shared<timgpool>();
    sndpool = std::make_shared<tsndpool>();
    cam = std::make_shared<tcam>();
    frametimer = ttimer2::create(static_cast<float>(awakerate));
    game = std::make_shared<tgame>();
}

void startkeys() {
    input = std::make_shared<tevs>();
    input->dragxy = 5;
    keybind = std::make_shared<tkeybind>();
    adddefaultkeys(*keybind);
}

// The globals are replaced before the file is opened, so a false return still leaves them new,
// with an empty world.
bool startheadless(const std::string& path, uint32_t seed) {
    startheadlessglobals(seed);
    const tstreamref def = file_read(path);
    if (!def) return false;
    readgamedefinitions(def);
    file_close(def);
    return true;
}

// The grid size is set, and the seed is placed into the shared generator, before generate runs.
void newisland(int32_t columns, int32_t rows, uint32_t seed) {
    game->setgridsize(columns, rows);
    rnd->seed = seed;
    game->generate();
}

// The checks run only after every kind has been read, because they compare blocks against the
// definitions read before them. The recipe check comes last.
void readgamedefinitions(const tstreamref& def) {
    // A whole new value: nothing of an earlier file is left over or read twice.
    renewdefinitions();
    game->init(def);
    tinventory::init(def);
    titem::init(def);
    ttileobj::init(def);
    tobj::init(def);
    tplayerobj::checkdefs(def);
    tnpcobj::checkdefs(def);
    titembuilding::checkdefs(def);
    titemfishing::checkdefs(def);
    tcombination::check(def);
}

void addhotkeys() {
    // Alt+X is sent to the main window; the other hot keys are sent to the canvas.
    evt_hotkey(key_x, mod_alt, ev_windowclose, mainwin->g);
    evt_hotkey(key_escape, 0, ev_togglepanel, canvas->g);
    evt_hotkey(key_f4, 0, ev_togglepanel, canvas->g);
    evt_hotkey(key_f11, 0, ev_togglefullscreen, canvas->g);
    evt_hotkey(key_return, mod_alt, ev_togglefullscreen, canvas->g);
}

std::shared_ptr<tmainapplet> sandreef_start(const std::string& programpath, const toptions& opts) {
    // The main window stands from start-up to the end: a second entry finds it.
    if (mainwin) return nullptr;
    return startgame(programpath, opts);
}

// cfgsetprogram runs first so that lastfile has its starting value. startkeys must come before
// addpadkeys, which adds to the keybind it creates. The generator is seeded from the clock, so
// each start differs until the applet reads its options.
std::shared_ptr<tmainapplet> startgame(const std::string& programpath, const toptions& opts) {
    cfgsetprogram(programpath);
    readworkarea();
    buildmainwindow(buildtitle());
    control = std::make_shared<tcontrol>();
    startheadlessglobals(static_cast<uint32_t>(sys_millisecs()));
    startkeys();
    img_defaultflags(0);
    font = std::make_shared<pngfont>();
    snd = std::make_shared<tsnd>();
    box = std::make_shared<timgbox>();
    addpadkeys(*keybind);
    addhotkeys();
    status = std::make_shared<tstatus>();

    auto applet = std::make_shared<tmainapplet>();
    applet->create(opts);
    return applet;
}

// A second entry returns 0 at once. Otherwise the backend is waited on until the applet sets quit.
int sandreef_main(const std::string& programpath, const toptions& opts) {
    auto applet = sandreef_start(programpath, opts);
    if (!applet) return 0;
    while (!applet->quit) sys_wait();
    return 0;
}
