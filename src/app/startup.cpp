// Start-up: the global objects, the default key bindings, the application object.
#include "app/startup.hpp"

#include "app/buildinfo.hpp"
#include "app/config.hpp"
#include "app/globals.hpp"
#include "app/tcontrol.hpp"
#include "app/tmainapplet.hpp"
#include "environment/tsnd.hpp"
#include "environment/tstatus.hpp"
#include "support/pngfont.hpp"
#include "support/tev.hpp"
#include "support/timgbox.hpp"
#include "support/timgpool.hpp"
#include "support/trnd.hpp"
#include "support/tsinf.hpp"
#include "support/tsndpool.hpp"
#include "support/twin.hpp"
#include "world/tcam.hpp"
#include "world/tkeybind.hpp"

namespace {

// Window style of the main window: title bar, resizable, hidden until ready, accepts files.
constexpr int32_t mainstyle = win_titlebar | win_resizable | win_hidden | win_acceptfiles;
// Below this the status screen, the sky clock and a message box no longer fit.
constexpr int32_t mainminw = 400, mainminh = 300;

// Physical key code, logical key.
constexpr int32_t defaultkeys[][2] = {
    {37, 37}, {65, 37}, {39, 39}, {68, 39}, {38, 38}, {87, 38}, {40, 40}, {83, 40},  {13, 13},
    {69, 13}, {33, 33}, {81, 33}, {34, 34}, {9, 34},  {19, 19}, {80, 19}, {36, 36},  {82, 36},
    {112, 36}, {77, 77}, {113, 77}, {162, 32}, {163, 32}, {96, 32}, {32, 32}, {70, 70},
};

void buildwindow(const std::string& title) {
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

void hotkeys() {
    evt_hotkey(88, mod_alt, ev_windowclose, mainwin->g);
    evt_hotkey(27, 0, ev_togglepanel, canvas->g);
    evt_hotkey(115, 0, ev_togglepanel, canvas->g);
}

}  // namespace

void adddefaultkeys(tkeybind& k) {
    for (const auto& b : defaultkeys) k.add(b[0], b[1]);
}

std::shared_ptr<tmainapplet> sandreef_start(const std::string& programpath) {
    static bool started = false;
    if (started) return nullptr;
    started = true;

    cfgsetprogram(programpath);
    readworkarea();
    buildwindow(buildtitle());
    control = std::make_shared<tcontrol>();
    input = std::make_shared<tevs>();
    input->dragxy = 5;
    rnd = std::make_shared<trnd>(sys_millisecs());
    cam = std::make_shared<tcam>();
    img_defaultflags(0);
    font = std::make_shared<pngfont>();
    imgpool = std::make_shared<timgpool>();
    sndpool = std::make_shared<tsndpool>();
    snd = std::make_shared<tsnd>();
    box = std::make_shared<timgbox>();
    sintab = std::make_shared<tsinf>(10);
    sintab->reset(10);
    keybind = std::make_shared<tkeybind>();
    adddefaultkeys(*keybind);
    hotkeys();
    status = std::make_shared<tstatus>();

    auto applet = std::make_shared<tmainapplet>();
    applet->create();
    return applet;
}

int sandreef_main(const std::string& programpath) {
    auto applet = sandreef_start(programpath);
    if (!applet) return 0;
    while (!applet->quit) sys_wait();
    return 0;
}
