// The options panel: game commands, switches and settings in a tool window.
#include "app/tcontrol.hpp"

#include <algorithm>

#include "app/config.hpp"
#include "creatures/tnpcobj.hpp"
#include "environment/tmsg.hpp"
#include "environment/tquickmsg.hpp"
#include "environment/tsnd.hpp"
#include "environment/tstatus.hpp"
#include "support/encodings.hpp"
#include "support/globals.hpp"
#include "support/numbers.hpp"
#include "support/reader.hpp"
#include "support/tbut.hpp"
#include "support/tcombo.hpp"
#include "support/texts.hpp"
#include "support/tfeld.hpp"
#include "support/tpan.hpp"
#include "support/tslide.hpp"
#include "support/twin.hpp"
#include "world/tgame.hpp"

namespace {

constexpr int32_t rowh = 24;
constexpr int32_t mingrid = 40;
// A typed-in size must not ask for more tiles than memory holds.
constexpr int32_t maxgrid = 1000;

// Where a gadget sits in its row: its outer edges keep their distance to the window's edges,
// inner edges move in proportion when the window is resized.
enum column : int32_t { leftcol, rightcol, fullwidth, innercol };

std::string withbreaks(const std::string& value) { return replaceall(readtext(value), "~n", "\n"); }

// A slider's position as a share of its range; 0 for a slider without one.
float ratio(const tslide& s) { return s.lmax ? static_cast<float>(s.pos) / static_cast<float>(s.lmax) : 0.0f; }

void focuscanvas() {
    if (canvas) gui_focus(canvas->g);
}

// The animal population shown in the panel's status bar (living, and the island's capacity).
void animalcounts(int32_t& living, int32_t& capacity) {
    living = tnpcobj::livingcount();
    capacity = tnpcobj::npclimit;
}

}  // namespace

tcontrol::tcontrol() { build(); }

tcontrol::~tcontrol() = default;

void tcontrol::layout(tgadget g, int32_t col) const {
    const int32_t left = col == rightcol || col == innercol ? edge_centered : edge_aligned;
    const int32_t right = col == leftcol || col == innercol ? edge_centered : edge_aligned;
    gui_layout(g, left, right, edge_centered, edge_centered);
}

void tcontrol::build() {
    const tgadget parent = mainwin ? mainwin->g : 0;
    const int32_t x = mainwin ? mainwin->x + mainwin->w - 100 : 0;
    const int32_t y = mainwin ? mainwin->y + mainwin->h / 2 - 175 : 0;
    const std::string name = mainwin ? mainwin->name : std::string();
    w = newwin(name, x, y, 400, 370, win_titlebar | win_resizable | win_statusbar | win_hidden,
               parent);
    w->reset();
    w->minsize(400, 370);
    title = newpan(0, 0, w->cw, titlesz, w->g, 1, 0, 0, 0);
    gui_layout(title->g, edge_aligned, edge_aligned, edge_aligned, edge_centered);
    buildcommands();
    buildsettings();
    w->kid = but->gadget(but_load);
    writesettings();
}

void tcontrol::cell(int32_t col, int32_t& x, int32_t& width) const {
    const int32_t half = w->cw / 2;
    x = col == rightcol ? half : 0;
    width = col == fullwidth ? w->cw : (col == rightcol ? w->cw - half : half);
}

void tcontrol::addbutton(const std::string& text, int32_t id, int32_t col, int32_t y,
                         int32_t checked, int32_t kind) {
    int32_t x = 0, width = 0;
    cell(col, x, width);
    layout(but->add(text, id, x, y, width, rowh, w->g, checked, kind, 0), col);
}

std::shared_ptr<tslide> tcontrol::addslider(int32_t min, int32_t max, int32_t size, int32_t col,
                                            int32_t y) {
    int32_t x = 0, width = 0;
    cell(col, x, width);
    auto s = newslide(min, max, size, x, y, width, rowh, w->g, 1);
    layout(s->g, col);
    return s;
}

// Rows 100 to 172: commands, switches and the volume.
void tcontrol::buildcommands() {
    but = std::make_shared<tbut>();
    addbutton("Load", but_load, leftcol, 100, 0, but_pushbutton);
    addbutton("Save", but_save, rightcol, 100, 0, but_pushbutton);
    addbutton("New", but_new, leftcol, 124, 0, but_default);
    addbutton("Quit", but_quit, rightcol, 124, 0, but_pushbutton);
    addbutton("Sounds", but_sounds, leftcol, 148, 1, but_checkbox);
    volsld = addslider(0, 100, 25, rightcol, 148);
    volsld->set(100);
    addbutton("Messages", but_messages, leftcol, 172, 1, but_checkbox);
    addbutton("Autosave", but_autosave, rightcol, 172, 1, but_checkbox);
}

// Rows 196 to 292: island size and densities, range, interface size, driver and language.
void tcontrol::buildsettings() {
    const tgadget p = w->g;
    const int32_t cw = w->cw, half = cw / 2, quarter = cw / 4;
    gridx = newfeld("150", 0, 196, half, rowh, p, 0);
    layout(gridx->g, leftcol);
    gridy = newfeld("150", half, 196, cw - half, rowh, p, 0);
    layout(gridy->g, rightcol);

    treesld = addslider(0, 100, 20, leftcol, 220);
    animalsld = addslider(0, 100, 20, rightcol, 220);
    rangesld = addslider(20, 1000, 50, fullwidth, 244);
    rangesld->set(50);
    uisld = addslider(0, 100, 20, fullwidth, 268);

    soundlab = newlabel("", 0, 292, quarter, rowh, p, 0);
    layout(soundlab, leftcol);
    soundcombo = newcombo(quarter, 292, quarter, rowh, p, 0);
    layout(soundcombo->g, innercol);
    langlab = newlabel("Language:", 2 * quarter, 292, quarter, rowh, p, 0);
    layout(langlab, innercol);
    langcombo = newcombo(3 * quarter, 292, cw - 3 * quarter, rowh, p, 0);
    layout(langcombo->g, rightcol);
    setfromfactors();
}

void tcontrol::writesettings() const {
    settings.range = rangesld->pos;
    settings.autosave = but->get(but_autosave) == 1 ? 1 : 0;
    settings.soundson = but->get(but_sounds) == 1 ? 1 : 0;
    settings.msgson = but->get(but_messages) == 1 ? 1 : 0;
    settings.volume = ratio(*volsld);
}

void tcontrol::setfromfactors() {
    treesld->set(static_cast<int32_t>(100 * settings.treefactor));
    animalsld->set(static_cast<int32_t>(100 * settings.animalfactor));
    uisld->set(static_cast<int32_t>((settings.uiscale - 0.5f) * 100 / maxuisize));
}

void tcontrol::init1() {
    for (const std::string& d : snd_drivers()) soundcombo->add(d);
    soundcombo->activate("directsound");
    for (const std::string& name : dir_list("lang/")) {
        if (name == "." || name == ".." || lowercase(fileext(name)) != "ini") continue;
        tstreamref s = file_read("lang/" + name);
        if (!s) continue;
        langcombo->add(loadlang(s));
        langfiles.push_back(name);
        file_close(s);
    }
    langcombo->activate("English");
}

std::string tcontrol::loadlang(const tstreamref& s) {
    std::string language;
    // As everywhere in the file, a later scalar overwrites an earlier one.
    readsection(s, "general", [&](const std::string& key, const std::string& value) {
        if (key == "language") language = value;
    });
    return language;
}

std::string tcontrol::langfile() const {
    const int32_t on = langcombo->on;
    return on >= 0 && on < static_cast<int32_t>(langfiles.size()) ? langfiles[on] : std::string();
}

void tcontrol::init(const tstreamref& s) {
    readsection(s, "general",
                [this](const std::string& key, const std::string& value) { applykey(key, value); });
}

void tcontrol::applykey(const std::string& key, const std::string& value) {
    auto settext = [&](int32_t id) { gui_settext(but->gadget(id), readtext(value)); };
    if (key == "titlefile") {
        title->loadpix(file_path(value), 1);
    } else if (key == "msggadgetnew") {
        settext(but_new);
    } else if (key == "msggadgetload") {
        settext(but_load);
    } else if (key == "msggadgetsave") {
        settext(but_save);
    } else if (key == "msggadgetloadsaveinfo") {
        gui_tooltip(but->gadget(but_load), withbreaks(value));
        gui_tooltip(but->gadget(but_save), withbreaks(value));
    } else if (key == "msggadgetquit") {
        settext(but_quit);
    } else if (key == "msggadgetmessages") {
        settext(but_messages);
    } else if (key == "msggadgetautosave") {
        settext(but_autosave);
    } else if (key == "msggadgetautosaveinfo") {
        gui_tooltip(but->gadget(but_autosave), withbreaks(value));
    } else if (key == "msggadgetsound") {
        settext(but_sounds);
    } else if (key == "msggadgetsizeinfo") {
        gui_tooltip(gridx->g, withbreaks(value));
        gui_tooltip(gridy->g, withbreaks(value));
    } else if (key == "msggadgetvolumeinfo") {
        tipvolume = withbreaks(value);
    } else if (key == "msggadgettreedensityinfo") {
        tiptrees = withbreaks(value);
    } else if (key == "msggadgetanimaldensityinfo") {
        tipanimals = withbreaks(value);
    } else if (key == "msggadgetrangeinfo") {
        tiprange = withbreaks(value);
    } else if (key == "msggadgetuisizeinfo") {
        tipuisize = withbreaks(value);
    } else if (key == "msggadgetsounddriver") {
        gui_settext(soundlab, readtext(value));
    }
}

void tcontrol::init2() {
    setfromfactors();
    refreshtips();
    if (baddriver || !snd_driver(soundcombo->get())) {
        soundcombo->activate("null");
        snd_driver("null");
        sys_notify("Bad sounddriver", false);
    }
}

void tcontrol::refreshtips() {
    gui_tooltip(volsld->g, replaceall(tipvolume, "@1", fstr(ratio(*volsld), 2)));
    gui_tooltip(treesld->g, replaceall(tiptrees, "@1", fstr(settings.treefactor, 2)));
    gui_tooltip(animalsld->g, replaceall(tipanimals, "@1", fstr(settings.animalfactor, 2)));
    gui_tooltip(rangesld->g, replaceall(tiprange, "@1", std::to_string(rangesld->pos)));
    gui_tooltip(uisld->g, replaceall(tipuisize, "@1", fstr(settings.uiscale, 2)));
}

void tcontrol::resetuisize() {
    settings.setuiscale(1.0f);
    uisld->set(static_cast<int32_t>((1.0f - 0.5f) * static_cast<float>(uisld->lmax) / maxuisize));
    gui_tooltip(uisld->g, replaceall(tipuisize, "@1", fstr(settings.uiscale, 2)));
    if (game) game->setcmax();
}

void tcontrol::load(const tstreamref& s) {
    w->load(s, 1);
    w->reset();
    but->load(s);
    loadslider(s, *volsld);
    loadslider(s, *rangesld);
    langcombo->load(s, 0);
    if (!wholevstr(s)) {
        writesettings();
        return;
    }
    const std::string driver = readvstr(s);
    // A driver the platform no longer offers falls back to "null" with a notice (init2).
    if (!driver.empty() && !soundcombo->activate(driver)) baddriver = 1;
    writesettings();
}

// The panel owns its slider ranges: a stored block with another range is refused, and a
// stored position is only brought into the panel's own range.
void tcontrol::loadslider(const tstreamref& s, tslide& slider) {
    if (!wholevints(s, 4)) return;
    const int32_t min = readvint(s), max = readvint(s), size = readvint(s), pos = readvint(s);
    if (min == slider.lmin && max == slider.lmax && size == slider.size) slider.set(pos);
}

void tcontrol::save(const tstreamref& s) const {
    w->save(s, 1);
    but->save(s);
    volsld->save(s);
    rangesld->save(s);
    langcombo->save(s);
    writevstr(s, soundcombo->get());
}

void tcontrol::show() {
    int32_t living = 0, capacity = 0;
    animalcounts(living, capacity);
    std::string text = statusmsg("msgstatus");
    text = replaceall(replaceall(text, "@1", std::to_string(living)), "@2", std::to_string(capacity));
    gui_statustext(w->g, text);
    w->show();
    focuscanvas();
}

void tcontrol::hide() {
    focuscanvas();
    w->hide();
}

void tcontrol::upd(const tevent& e) {
    if (w->hidden) return;
    if (w->upd(e) == ev_windowclose) {
        hide();
        return;
    }
    if (volsld->upd(e)) {
        writesettings();
        if (snd) snd->setglobalvol(settings.volume);
        refreshtips();
    } else if (treesld->upd(e)) {
        settings.treefactor = ratio(*treesld);
        refreshtips();
    } else if (animalsld->upd(e)) {
        settings.animalfactor = ratio(*animalsld);
        refreshtips();
    } else if (rangesld->upd(e)) {
        writesettings();
        refreshtips();
    } else if (uisld->upd(e)) {
        settings.setuiscale(0.5f + float(uisld->pos) * maxuisize / float(uisld->lmax ? uisld->lmax : 1));
        if (game) game->setcmax();
        refreshtips();
    } else if (langcombo->upd(e) == 1) {
        restartnotice(langnoticed);
    } else if (soundcombo->upd(e) == 1) {
        restartnotice(soundnoticed);
    } else if (int32_t id = but->upd(e)) {
        pressed(id);
    }
}

void tcontrol::restartnotice(int32_t& shown) {
    if (shown) return;
    shown = 1;
    sys_notify(statusmsg("msgrestart"), false);
}

void tcontrol::pressed(int32_t id) {
    switch (id) {
        case but_new: newgame(); break;
        case but_load: loadgame(); break;
        case but_save: savegame(); break;
        case but_quit: evt_emit(tevent{ev_windowclose, mainwin ? mainwin->g : 0, 0, 0, 0, 0}); break;
        case but_messages:
        case but_sounds:
        case but_autosave: writesettings(); break;
        default: break;
    }
}

void tcontrol::newgame() {
    if (status) status->reset("...", 1);
    focuscanvas();
    hide();
    auto size = [](tfeld& f) {
        const int32_t n = readint(f.get());
        if (n < mingrid) f.set(std::to_string(mingrid));
        if (n > maxgrid) f.set(std::to_string(maxgrid));
        return std::clamp(n, mingrid, maxgrid);
    };
    const int32_t cols = size(*gridx);
    const int32_t rows = size(*gridy);
    if (!game) return;
    game->setgridsize(cols, rows);
    game->generate();
}

void tcontrol::loadgame() {
    const std::string title = statusmsg("msggameloadbox");
    const std::string filter = status ? status->msg2("msggameloadbox") : std::string();
    const std::string path = sys_requestfile(title, filter, false, lastfile);
    if (path.empty()) return;
    focuscanvas();
    hide();
    lastfile = path;
    showquickmsg(loadgamefrom(path) ? "msggameloaded" : "msggamenotloaded");
}

void tcontrol::savegame() {
    const std::string title = statusmsg("msggamesavebox");
    const std::string filter = status ? status->msg2("msggamesavebox") : std::string();
    const std::string path = sys_requestfile(title, filter, true, lastfile);
    if (!path.empty()) {
        lastfile = path;
        showquickmsg(savegameto(path) ? "msggamesaved" : "msggamenotsaved");
    }
    focuscanvas();
}

int32_t savegameto(const std::string& path, bool keepbackup) {
    return game && game->savefile(path, 1, keepbackup) ? 1 : 0;
}

int32_t loadgamefrom(const std::string& path) {
    if (!game || !game->loadfile(path)) return 0;
    // A new game from the panel makes an island of the loaded one's size.
    if (control && control->gridx && control->gridy) {
        control->gridx->set(std::to_string(game->columns()));
        control->gridy->set(std::to_string(game->rows()));
    }
    return 1;
}

void playfailure() {
    if (settings.soundson && snd && !tmsg::menusounds.empty()) snd->playsmp(tmsg::menusounds[0], 1.0f, 1.0f);
}
