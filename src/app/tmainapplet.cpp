// The application objects: every event of the program goes through onevent.
#include "app/tmainapplet.hpp"

#include <ctime>

#include "app/config.hpp"
#include "app/startup.hpp"
#include "app/tbot.hpp"
#include "app/tcontrol.hpp"
#include "creatures/tplayerobj.hpp"
#include "environment/tquickmsg.hpp"
#include "environment/tsnd.hpp"
#include "environment/tstatus.hpp"
#include "items/tmeth.hpp"
#include "platform/platform.hpp"
#include "support/codes.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "support/tev.hpp"
#include "support/tfeld.hpp"
#include "support/tkeybind.hpp"
#include "support/ttimer2.hpp"
#include "support/texts.hpp"
#include "support/trnd.hpp"
#include "support/twin.hpp"
#include "support/userfiles.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"

namespace {

constexpr const char* quickfile = "quick.gam";
// The window's icon, in the game directory; the installed icons are drawn by the same tool.
constexpr const char* iconfile = "gfx/icon/sandreef128.png";

}  // namespace

int32_t tmainapplet::shotpending = 0;
std::unique_ptr<tbot> tmainapplet::autopilot;

void tapplet::onevent(const tevent&) {}

void tapplet::eventhook(const tevent& e, tapplet* context) {
    if (context) context->onevent(e);
}

void tapplet::run() {
    evt_hook([this](const tevent& e) { eventhook(e, this); });
}

tmainapplet* tmainapplet::create(const toptions& opts) {
    gfx_blend(3);
    control->init1();
    cfgload(1);
    if (!opts.lang.empty()) control->chooselang(opts.lang);
    // Without a readable definition file every reader finds an empty one and keeps its
    // built-in defaults.
    tstreamref def = file_read("lang/" + control->langfile());
    if (!def) def = tstream::frommemory(std::string());
    control->init(def);
    cfgload(0);
    status->init(def);
    control->init2();
    gui_icon(mainwin->g, iconfile);
    mainwin->show();
    applydisplay(opts);
    gui_focus(mainwin->g);
    canvas->reset();
    gfx_viewport(0, 0, canvas->w, canvas->h);
    gfx_linesmooth(true);
    // gfx_xor both picks the XOR operation and switches it on, so it stays off here; the
    // illness overlays switch it on around their own drawing.
    gfx_xor(false);
    game->setcmax();
    readgamedefinitions(def);
    control->usedefinitions(def);
    file_close(def);
    if (opts.size) {
        control->gridx->set(std::to_string(opts.size));
        control->gridy->set(std::to_string(opts.size));
    }
    newisland(readint(control->gridx->get()), readint(control->gridy->get()), opts.seeded ? opts.seed : rnd->seed);
    control->show();
    if (opts.autoplay) startautoplay();
    run();
    return this;
}

void tmainapplet::startautoplay() {
    autopilot = std::make_unique<tbot>([](const tevent& e) { userinput(e); });
    autopilot->hands.source = canvas ? canvas->g : 0;
    autopilot->steady();
}

// The keys the scripted castaway holds are let go, so none stays pressed for the user.
void tmainapplet::stopautoplay() {
    if (!autopilot) return;
    autopilot->hands.releaseall();
    autopilot->hands.step();
    autopilot.reset();
}

// The remembered choice, unless the command line makes another; the window's own rectangle
// is what leaving fullscreen comes back to.
void tmainapplet::applydisplay(const toptions& opts) {
    const bool on = opts.display ? opts.display == 1 : fullscreen.on != 0;
    fullscreen.on = 0;
    if (on) setfullscreen(true);
}

void tmainapplet::retime(int32_t hz) {
    const int32_t n = frametimer ? frametimer->ticks() : 0;
    if (frametimer) frametimer->stop();
    frametimer = ttimer2::create(static_cast<float>(hz));
    frametimer->setticks(n);
}

void tmainapplet::onevent(const tevent& e) {
    if (e.kind == 0) return;
    // Any key or button of the user's, on the canvas or the panel, takes the castaway back.
    if (autopilot && (e.kind == ev_keydown || e.kind == ev_mousedown)) stopautoplay();
    windowevent(e);
    if (quit) return;
    if (control) control->upd(e);
    if (frametimer && e.kind == ev_timertick && e.source == frametimer->t) {
        timertick();
    } else if (canvas && e.source == canvas->g) {
        canvasevent(e);
    }
}

void tmainapplet::windowevent(const tevent& e) {
    if (!mainwin) return;
    switch (mainwin->upd(e)) {
        case ev_windowsize:
            if (canvas) canvas->reset();
            if (game) game->setcmax();
            if (player) player->resizescreen();
            break;
        case ev_windowclose:
            cfgsave();
            quit = 1;
            plat().sys_end(0);
            break;
        case ev_windowactivate:
            focusrequest = 1;
            break;
        default:
            break;
    }
}

tmainapplet::tmainapplet() {
    schedule.play = [] {
        if (autopilot && game) autopilot->step();
    };
    // The timer is re-created on every running tick: a changed rate takes effect at once, and
    // no ticks queue up while the world updates.
    schedule.retime = [](int32_t hz, int64_t n) {
        frametimer = ttimer2::create(static_cast<float>(hz));
        frametimer->setticks(static_cast<int32_t>(n));
    };
    schedule.frame = [](bool due) {
        if (due) askframe();
    };
    schedule.slow = [] {
        if (snd) snd->upd();
    };
}

void tmainapplet::timertick() {
    const int32_t n = frametimer->ticks();
    if (running) frametimer->stop();
    schedule.tick(n, frametimer->hz);
}

void tmainapplet::askframe() {
    if (focusrequest) {
        focusrequest = 0;
        gui_focus(canvas->g);
    }
    redrawpending = 1;
    if (cam) cam->updt();
    gui_redraw(canvas->g);
}

void tmainapplet::canvasevent(const tevent& e) {
    if (e.kind == ev_gadgetpaint) {
        if (!redrawpending) return;
        redrawpending = 0;
        gfx_viewport(0, 0, canvas->w, canvas->h);
        gfx_clear();
        if (game) game->draw();
        if (shotpending) writescreenshot();
        gfx_present();
    } else if (e.kind == ev_togglefullscreen) {
        setfullscreen(!fullscreen.on);
    } else if (e.kind == ev_togglepanel) {
        if (control->w->hidden) {
            control->show();
        } else {
            control->hide();
        }
    } else {
        userinput(e);
    }
}

void tmainapplet::userinput(const tevent& e) {
    input->upd(e);
    keybind->upd();
    if (cam) cam->updkey();
    if (running && game) game->updkey();
    switch (input->key) {
        case key_f3:
            if (control) control->resetuisize();
            break;
        case key_f5: quicksave(); break;
        case key_f8: quickload(); break;
        case key_f12: screenshot(); break;
        default: break;
    }
    if (keybind->get(logical_pause)) {
        running = running ? 0 : 1;
        if (running) {
            retime(tickrate);
        } else if (frametimer && frametimer->hz != awakerate) {
            retime(awakerate);  // the paused world keeps drawing at 20 frames a second
        }
    } else if (keybind->get(logical_map)) {
        mapshown = mapshown ? 0 : 1;
    }
}

void tmainapplet::quicksave() {
    if (!game || !game->playeralive()) return;
    // The last quick save is kept beside the new one: one bad save never costs the last good.
    if (savegameto(userfile(quickfile, true), true)) {
        showquickmsg("msggamesaved");
    } else {
        playfailure();
        showquickmsg("msggamenotsaved");
    }
}

void tmainapplet::quickload() {
    if (control) control->hide();
    if (loadgamefrom(userfile(quickfile))) {
        showquickmsg("msggameloaded");
    } else {
        playfailure();
        showquickmsg("msggamenotloaded");
    }
}

void tmainapplet::screenshot() {
    shotpending = 1;
    redrawpending = 1;
    if (canvas) gui_redraw(canvas->g);
}

std::string tmainapplet::screenshotname(const std::string& folder, const std::string& when) {
    const std::string base = "sandreef-" + when;
    std::string name = base + ".png";
    for (int32_t n = 2; file_type(folder + name) != 0 && n < 1000; ++n) name = base + "-" + std::to_string(n) + ".png";
    return name;
}

// Runs between drawing the frame and showing it, while the canvas holds the finished picture.
void tmainapplet::writescreenshot() {
    shotpending = 0;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char when[32];
    std::strftime(when, sizeof(when), "%Y-%m-%d-%H%M%S", &local);
    const std::string folder = file_folder(picturefile("x", true)) + "/";
    const std::string name = screenshotname(folder, when);
    const timage shot = gfx_grab();
    if (shot && img_savepng(shot, 0, folder + name)) {
        const std::string text = statusmsg("msgpicturesaved");
        const std::string shown = replaceall(text.empty() ? std::string("@1") : text, "@1", name);
        tquickmsg::create(replaceall(shown, "@2", folder.substr(0, folder.size() - 1)));
    } else {
        playfailure();
        showquickmsg("msgpicturenotsaved");
    }
}
