// The options panel: game commands, switches and settings in a tool window.
#include "app/tcontrol.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/config.hpp"
#include "app/langswitch.hpp"
#include "creatures/tnpcobj.hpp"
#include "environment/tenvdefs.hpp"
#include "environment/tmsg.hpp"
#include "environment/tquickmsg.hpp"
#include "environment/tsnd.hpp"
#include "environment/tstatus.hpp"
#include "platform/platform.hpp"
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

// Height of every caption, button, field, slider and list; the rows sit this far apart, from 100
// (just below the title picture, titlesz high) down to 316.
constexpr int32_t rowh = 24;
// The sound driver's name for the system's preferred device.
const std::string defaultdevice = "directsound";
// Rows down to the language's, then the status bar: the sound list has a row of its own, so
// that a device's name is not cut.
constexpr int32_t panelh = 394;
// Width of a caption in tenths of the client width: room for "Range 1000 tiles" at 400 pixels.
constexpr int32_t captiontenths = 3;

// Tooltip texts from the definition file write a line break as "~n"; "Load~nor save" becomes two
// lines once readtext has turned the value into display text.
std::string withbreaks(const std::string& value) { return replaceall(readtext(value), "~n", "\n"); }

// A slider's position as a share of its range; 0 for a slider without one.
float ratio(const tslide& s) { return s.lmax ? static_cast<float>(s.pos) / static_cast<float>(s.lmax) : 0.0f; }

// Rounds to whole percent: a share of 0.5 gives "50", an interface scale of 1.234 gives "123".
std::string percent(float share) { return std::to_string(std::lround(share * 100.0f)); }

// Gives keyboard focus back to the game canvas, when it exists, so that keys go on reaching the
// game once the panel is shown, hidden or has run a command.
void focuscanvas() {
    if (canvas) gui_focus(canvas->g);
}

// The animal population shown in the panel's status bar (living, and the island's capacity).
void animalcounts(int32_t& living, int32_t& capacity) {
    living = tnpcobj::livingcount();
    // Without a running game the capacity shows as 0.
    capacity = game ? game->npclimit : 0;
}

}  // namespace

// Everything is built here, hidden; the driver and language lists, the texts and the stored
// settings come later through init1, init and init2.
tcontrol::tcontrol() { build(); }

tcontrol::~tcontrol() = default;

// Horizontal edges only: a gadget from 0 to 200 in a 400-pixel client keeps its left edge on the
// window's edge while its right edge moves in proportion; both vertical edges are centered, so
// rows keep their places.
void tcontrol::place(tgadget g, int32_t left, int32_t right) const {
    gui_layout(g, left == 0 ? edge_aligned : edge_centered,
               right == w->cw ? edge_aligned : edge_centered, edge_centered, edge_centered);
}

// The order matters: writesettings reads the buttons and the volume and range sliders, and
// refreshtips reads every slider, so both run only once buildcommands and buildsettings have made
// them.
void tcontrol::build() {
    // Without a main window the panel has no parent and an empty name.
    const tgadget parent = mainwin ? mainwin->g : 0;
    const std::string name = mainwin ? mainwin->name : std::string();
    w = newwin(name, 0, 0, 400, panelh, win_titlebar | win_resizable | win_statusbar | win_hidden,
               parent);
    // Until the configuration file says where the player put it.
    if (mainwin) w->beside(*mainwin);
    w->reset();
    // The layout is built for 400 by panelh, so the window may grow but never shrink below it.
    w->minsize(400, panelh);
    title = newpan(0, 0, w->cw, titlesz, w->g, 1, 0, 0, 0);
    gui_layout(title->g, edge_aligned, edge_aligned, edge_aligned, edge_centered);
    buildcommands();
    buildsettings();
    w->kid = but->gadget(but_load);
    // Pushes the switches' first states and the full volume into the settings record before any
    // event arrives.
    writesettings();
    refreshtips();
}

void tcontrol::addbutton(const std::string& text, int32_t id, int32_t left, int32_t right,
                         int32_t y, int32_t checked, int32_t kind) {
    // The button spans left to right at row y, one row high, and keeps that span on resizing.
    place(but->add(text, id, left, y, right - left, rowh, w->g, checked, kind, 0), left, right);
}

std::shared_ptr<tslide> tcontrol::addslider(int32_t min, int32_t max, int32_t size,
                                            tgadget& caption, int32_t left, int32_t split,
                                            int32_t right, int32_t y) {
    // The caption starts empty; refreshtips fills it from its template and the slider's value.
    caption = newlabel("", left, y, split - left, rowh, w->g, 0);
    place(caption, left, split);
    auto s = newslide(min, max, size, split, y, right - split, rowh, w->g, 1);
    place(s->g, split, right);
    return s;
}

// Rows 100 to 172: commands, switches and the volume.
void tcontrol::buildcommands() {
    // At a client width of 400, half is 200 and caption is 400 * 3 / 10 = 120 pixels.
    const int32_t cw = w->cw, half = cw / 2, caption = cw * captiontenths / 10;
    but = std::make_shared<tbut>();
    addbutton("Load", but_load, 0, half, 100, 0, but_pushbutton);
    addbutton("Save", but_save, half, cw, 100, 0, but_pushbutton);
    addbutton("New", but_new, 0, half, 124, 0, but_default);
    addbutton("Quit", but_quit, half, cw, 124, 0, but_pushbutton);
    addbutton("Sounds", but_sounds, 0, half, 148, 1, but_checkbox);
    // The volume caption runs from 200 to 320 and its slider from 320 to 400, beside the Sounds
    // switch.
    volsld = addslider(0, 100, 25, volcap, half, half + caption, cw, 148);
    // Full volume until the configuration file says otherwise: ratio 100 / 100 gives a volume of
    // 1.0.
    volsld->set(100);
    addbutton("Messages", but_messages, 0, half, 172, 1, but_checkbox);
    addbutton("Autosave", but_autosave, half, cw, 172, 1, but_checkbox);
}

// Rows 196 to 316: island size and densities, range, interface size, driver and language.
// Each slider and the size fields follow a caption.
void tcontrol::buildsettings() {
    const tgadget p = w->g;
    const int32_t cw = w->cw, half = cw / 2, caption = cw * captiontenths / 10;
    // Where the two size fields meet: at 400 pixels, 120 + (400 - 120) / 2 = 260, so the width
    // field covers 120 to 260 and the height field 260 to 400.
    const int32_t fields = caption + (cw - caption) / 2;
    sizecap = newlabel("Island size", 0, 196, caption, rowh, p, 0);
    place(sizecap, 0, caption);
    gridx = newfeld("150", caption, 196, fields - caption, rowh, p, 0);
    place(gridx->g, caption, fields);
    gridy = newfeld("150", fields, 196, cw - fields, rowh, p, 0);
    place(gridy->g, fields, cw);

    treesld = addslider(0, 100, 20, treecap, 0, caption, half, 220);
    animalsld = addslider(0, 100, 20, animalcap, half, half + caption, cw, 220);
    // The range slider's position is the range in tiles itself, 20 to 1000, starting at 50.
    rangesld = addslider(20, 1000, 50, rangecap, 0, caption, cw, 244);
    rangesld->set(50);
    uisld = addslider(0, 100, 20, uicap, 0, caption, cw, 268);

    soundlab = newlabel("", 0, 292, caption, rowh, p, 0);
    place(soundlab, 0, caption);
    soundcombo = newcombo(caption, 292, cw - caption, rowh, p, 0);
    place(soundcombo->g, caption, cw);
    langlab = newlabel("Language:", 0, 316, caption, rowh, p, 0);
    place(langlab, 0, caption);
    langcombo = newcombo(caption, 316, cw - caption, rowh, p, 0);
    place(langcombo->g, caption, cw);
    // The tree, animal and interface sliders start from the settings record, not from a stored
    // block.
    setfromfactors();
}

void tcontrol::writesettings() const {
    // Only these values go from the panel into the record here; trees, animals and the interface
    // scale are written in upd as their sliders move.
    settings.range = rangesld->pos;
    // A switch counts as on only when its state is exactly 1.
    settings.autosave = but->get(but_autosave) == 1 ? 1 : 0;
    settings.soundson = but->get(but_sounds) == 1 ? 1 : 0;
    settings.msgson = but->get(but_messages) == 1 ? 1 : 0;
    settings.volume = ratio(*volsld);
}

void tcontrol::setfromfactors() {
    // Truncates: a factor of 0.357 puts the slider at 35.
    treesld->set(static_cast<int32_t>(100 * settings.treefactor));
    animalsld->set(static_cast<int32_t>(100 * settings.animalfactor));
    // The inverse of upd's mapping: a scale of 1.0 gives (1.0 - 0.5) * 100 / 1.5 = 33.3, truncated
    // to 33, which upd turns back into 0.5 + 33 * 1.5 / 100 = 0.995.
    uisld->set(static_cast<int32_t>((settings.uiscale - 0.5f) * 100 / maxuisize));
}

void tcontrol::init1() {
    // The list offers the drivers in the platform's order and starts on the system's preferred
    // device.
    for (const std::string& d : snd_drivers()) soundcombo->add(d);
    soundcombo->activate(defaultdevice);
    // Each readable .ini file in lang/ adds one list item, named by its "language" key, and its
    // file name to langfiles, so an item's index is also its file's index; files that do not open
    // add neither.
    for (const std::string& name : dir_list("lang/")) {
        // The extension is compared in lower case, so "GERMAN.INI" counts too.
        if (name == "." || name == ".." || lowercase(fileext(name)) != "ini") continue;
        tstreamref s = file_read("lang/" + name);
        if (!s) continue;
        langcombo->add(loadlang(s));
        langfiles.push_back(name);
        file_close(s);
    }
    // English is the first choice until the command line or the configuration file picks another.
    langcombo->activate("English");
}

std::string tcontrol::loadlang(const tstreamref& s) {
    std::string language;
    // As everywhere in the file, a later scalar overwrites an earlier one.
    readsection(s, "general", [&](const std::string& key, const std::string& value) {
        if (key == "language") language = value;
    });
    // Empty when the section has no "language" key.
    return language;
}

std::string tcontrol::langfile() const {
    const int32_t on = langcombo->on;
    // With no item chosen (on is negative) or an index past the files, the name is empty.
    return on >= 0 && on < static_cast<int32_t>(langfiles.size()) ? langfiles[on] : std::string();
}

bool tcontrol::chooselang(const std::string& file) {
    for (size_t k = 0; k < langfiles.size(); ++k) {
        // Compared in lower case, and the first file that matches wins.
        if (lowercase(langfiles[k]) != lowercase(file)) continue;
        langcombo->on = static_cast<int32_t>(k);
        gui_selectitem(langcombo->g, langcombo->on);
        return true;
    }
    return false;
}

void tcontrol::init(const tstreamref& s) {
    // Every key of section "general" goes through applykey; a language change calls this again
    // with the new file.
    readsection(s, "general",
                [this](const std::string& key, const std::string& value) { applykey(key, value); });
}

void tcontrol::applykey(const std::string& key, const std::string& value) {
    // Sets a button's label from the value, read as display text.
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
        // The slider tooltips are kept as templates rather than set here, because refreshtips puts
        // the current value in place of "@1" each time a slider moves.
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
    } else if (key == "msggadgetsounddefault") {
        // Gives the system's preferred device and the silent "null" driver readable labels in the
        // list.
        soundcombo->label(defaultdevice, readtext(value));
    } else if (key == "msggadgetsoundnone") {
        soundcombo->label("null", readtext(value));
    } else {
        // Keys neither function knows are left alone, since section "general" also holds keys for
        // other parts of the game.
        applycaption(key, value);
    }
}

// The size caption and the language label show no value and take their text at once; the slider
// captions are kept as templates for refreshtips.
void tcontrol::applycaption(const std::string& key, const std::string& value) {
    if (key == "msggadgetsize") {
        gui_settext(sizecap, readtext(value));
    } else if (key == "msggadgetvolume") {
        capvolume = readtext(value);
    } else if (key == "msggadgettreedensity") {
        captrees = readtext(value);
    } else if (key == "msggadgetanimaldensity") {
        capanimals = readtext(value);
    } else if (key == "msggadgetrange") {
        caprange = readtext(value);
    } else if (key == "msggadgetuisize") {
        capuisize = readtext(value);
    } else if (key == "msggadgetlanguage") {
        gui_settext(langlab, readtext(value));
    }
}

void tcontrol::init2() {
    // Runs after the configuration file, so the sliders and captions show the settings it may have
    // changed.
    setfromfactors();
    refreshtips();
    // Falls back to the silent driver both when the stored driver is not offered and when the
    // chosen one fails to open.
    if (baddriver || !snd_driver(soundcombo->get())) {
        soundcombo->activate("null");
        snd_driver("null");
        // The player is told when the driver they chose fails; a machine without any sound
        // device just plays silent from its first start on.
        if (chosendriver) {
            sys_notify("Bad sounddriver", false);
        } else {
            std::fprintf(stderr, "sandreef: no sound device could be opened; the game plays silent\n");
        }
    }
    // The driver in use; changedriver compares each new choice with it and returns to it on
    // failure.
    driver = soundcombo->get();
}

void tcontrol::refreshtips() {
    // With the volume slider at 75, the tooltip's "@1" becomes "0.75" and the caption reads
    // "Volume 75%"; the range shows its tiles as they are.
    gui_tooltip(volsld->g, replaceall(tipvolume, "@1", fstr(ratio(*volsld), 2)));
    gui_tooltip(treesld->g, replaceall(tiptrees, "@1", fstr(settings.treefactor, 2)));
    gui_tooltip(animalsld->g, replaceall(tipanimals, "@1", fstr(settings.animalfactor, 2)));
    gui_tooltip(rangesld->g, replaceall(tiprange, "@1", std::to_string(rangesld->pos)));
    gui_tooltip(uisld->g, replaceall(tipuisize, "@1", percent(settings.uiscale)));
    gui_settext(volcap, replaceall(capvolume, "@1", percent(ratio(*volsld))));
    gui_settext(treecap, replaceall(captrees, "@1", percent(settings.treefactor)));
    gui_settext(animalcap, replaceall(capanimals, "@1", percent(settings.animalfactor)));
    gui_settext(rangecap, replaceall(caprange, "@1", std::to_string(rangesld->pos)));
    gui_settext(uicap, replaceall(capuisize, "@1", percent(settings.uiscale)));
}

void tcontrol::resetuisize() {
    settings.setuiscale(1.0f);
    // The same mapping as setfromfactors but over the slider's own range: with lmax 100 the slider
    // goes to 33.
    uisld->set(static_cast<int32_t>((1.0f - 0.5f) * static_cast<float>(uisld->lmax) / maxuisize));
    refreshtips();
    // The game is told after each change of scale, here as in upd.
    if (game) game->setcmax();
}

void tcontrol::load(const tstreamref& s, tcfgreport& report) {
    // The blocks come in the order save writes them: window, switches, volume, range, language,
    // then the driver's name; each part's outcome goes to the report.
    report.note(cfg_panelwindow, w->load(s, 1));
    w->reset();
    report.note(cfg_switches, but->load(s));
    report.note(cfg_volume, loadslider(s, *volsld));
    report.note(cfg_range, loadslider(s, *rangesld));
    report.note(cfg_language, langcombo->load(s, 0));
    if (!wholevstr(s)) {
        // Without a whole driver name the stored driver is marked cut off, but the switches and
        // sliders read so far still reach the settings.
        report.note(cfg_driver, load_cut);
        writesettings();
        return;
    }
    const std::string stored = readvstr(s);
    // A driver the platform no longer offers falls back to "null" with a notice (init2).
    chosendriver = stored.empty() ? 0 : 1;
    // A name the list cannot show marks the driver as bad; init2 then switches to "null" with the
    // notice.
    if (chosendriver && !soundcombo->activate(stored)) baddriver = 1;
    writesettings();
}

// The panel owns its slider ranges: a stored block with another range, or a position
// outside the range, is damage and keeps the slider as it is.
int32_t tcontrol::loadslider(const tstreamref& s, tslide& slider) {
    // A block is four integers: min, max, size and position; fewer than four in the stream is a
    // cut-off block.
    if (!wholevints(s, 4)) return load_cut;
    const int32_t min = readvint(s), max = readvint(s), size = readvint(s), pos = readvint(s);
    // A range block of 20, 1000, 50, 300 moves the slider to 300; one of 0, 1000, 50, 300 is
    // refused and the slider keeps its position.
    if (min != slider.lmin || max != slider.lmax || size != slider.size) return load_refused;
    if (pos < min || pos > max) return load_refused;
    slider.set(pos);
    return load_applied;
}

void tcontrol::save(const tstreamref& s) const {
    // Written in the order load reads it back.
    w->save(s, 1);
    but->save(s);
    volsld->save(s);
    rangesld->save(s);
    langcombo->save(s);
    writevstr(s, soundcombo->get());
}

void tcontrol::showstatus() {
    int32_t living = 0, capacity = 0;
    animalcounts(living, capacity);
    std::string text = statusmsg("msgstatus");
    // "@1" becomes the living animals and "@2" the island's capacity in the status message.
    text = replaceall(replaceall(text, "@1", std::to_string(living)), "@2", std::to_string(capacity));
    gui_statustext(w->g, text);
}

void tcontrol::show() {
    showstatus();
    w->show();
    // The panel is shown, but the canvas keeps keyboard focus.
    focuscanvas();
}

void tcontrol::hide() {
    focuscanvas();
    w->hide();
}

void tcontrol::upd(const tevent& e) {
    // A hidden panel takes no events, and its window's close only hides it.
    if (w->hidden) return;
    if (w->upd(e) == ev_windowclose) {
        hide();
        return;
    }
    // Each event goes to at most one control: the first that reports a change handles it, and the
    // rest are not asked.
    if (volsld->upd(e)) {
        writesettings();
        // The new volume reaches the sound system at once when there is one.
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
        // Position 0 gives a scale of 0.5 and position 100 gives 2.0; a slider without a range
        // divides by 1 instead of 0.
        settings.setuiscale(0.5f + float(uisld->pos) * maxuisize / float(uisld->lmax ? uisld->lmax : 1));
        if (game) game->setcmax();
        refreshtips();
    } else if (langcombo->upd(e) == 1) {
        changelanguage();
    } else if (soundcombo->upd(e) == 1) {
        changedriver();
    } else if (int32_t id = but->upd(e)) {
        pressed(id);
    }
}

// The whole game changes language at once. A file that cannot be read, or a world that does
// not load under it, keeps the language and the game as they were, and the notice says so.
void tcontrol::changelanguage() {
    // Choosing the language already in use changes nothing.
    if (langcombo->on == langon) return;
    const tstreamref def = file_read("lang/" + langfile());
    // The new file and the bytes of the language in use, to go back to, both go to
    // rereaddefinitions; the change counts only when the file opens and that call succeeds.
    const int32_t changed = def && rereaddefinitions(def, tstream::frommemory(langbytes)) ? 1 : 0;
    if (!changed) {
        if (def) file_close(def);
        // The list shows the language in use again; before any language was recorded (langon -1)
        // it stays on the failed choice.
        chooselanguage(langon);
        playfailure();
        sys_notify(statusmsg("msglanguagenotchanged"), false);
        return;
    }
    // The new language becomes the one to go back to at the next failed change.
    usedefinitions(def);
    // Rewinds the file so that init reads section "general" of the new language from its start.
    def->seek(0);
    init(def);
    file_close(def);
    refreshtips();
    showstatus();
}

void tcontrol::usedefinitions(const tstreamref& def) {
    langon = langcombo->on;
    // Without a file there is nothing to go back to, and the bytes are empty.
    langbytes = def ? def->bytes() : std::vector<uint8_t>();
}

void tcontrol::chooselanguage(int32_t index) {
    if (index < 0) return;
    langcombo->on = index;
    gui_selectitem(langcombo->g, index);
}

// A device that cannot be opened keeps the one in use, and the list shows it again.
void tcontrol::changedriver() {
    const std::string wanted = soundcombo->get();
    // Choosing the driver in use again opens nothing.
    if (wanted == driver) return;
    if (snd_driver(wanted)) {
        driver = wanted;
        return;
    }
    sys_notify("Bad sounddriver", false);
    // When even the old driver cannot be shown, the list shows "null".
    if (!soundcombo->activate(driver)) soundcombo->activate("null");
}

void tcontrol::pressed(int32_t id) {
    switch (id) {
        case but_new: newgame(); break;
        case but_load: loadgame(); break;
        case but_save: savegame(); break;
        // Quit closes the main window as though the player had closed it.
        case but_quit: evt_emit(tevent{ev_windowclose, mainwin ? mainwin->g : 0, 0, 0, 0, 0}); break;
        case but_messages:
        case but_sounds:
        // The switches only change the settings record; the game reads them from there.
        case but_autosave: writesettings(); break;
        default: break;
    }
}

void tcontrol::newgame() {
    // The status line is reset before the world is built.
    if (status) status->reset("...", 1);
    focuscanvas();
    hide();
    // A typed-in size must not ask for more tiles than memory holds.
    auto size = [](tfeld& f) {
        // A size below mingrid or above maxgrid is clamped, and the field is rewritten to the size
        // that is used, so the panel shows the real island.
        const int32_t n = readint(f.get());
        if (n < tgame::mingrid) f.set(std::to_string(tgame::mingrid));
        if (n > tgame::maxgrid) f.set(std::to_string(tgame::maxgrid));
        return std::clamp(n, tgame::mingrid, tgame::maxgrid);
    };
    const int32_t cols = size(*gridx);
    const int32_t rows = size(*gridy);
    // Without a game the sizes are still corrected, but nothing is made.
    if (!game) return;
    game->setgridsize(cols, rows);
    game->generate();
}

void tcontrol::loadgame() {
    const std::string title = statusmsg("msggameloadbox");
    const std::string filter = status ? status->msg2("msggameloadbox") : std::string();
    const std::string path = sys_requestfile(title, filter, false, lastfile);
    // An empty path means the dialog was cancelled, and the panel stays open.
    if (path.empty()) return;
    focuscanvas();
    hide();
    lastfile = path;
    // The quick message tells whether the load worked; a failed load leaves the running game as it
    // was.
    showquickmsg(loadgamefrom(path) ? "msggameloaded" : "msggamenotloaded");
}

void tcontrol::savegame() {
    const std::string title = statusmsg("msggamesavebox");
    const std::string filter = status ? status->msg2("msggamesavebox") : std::string();
    // A cancelled dialog gives an empty path, which savename returns unchanged, so nothing is
    // saved.
    const std::string path = savename(sys_requestfile(title, filter, true, lastfile));
    if (!path.empty()) {
        lastfile = path;
        showquickmsg(savegameto(path) ? "msggamesaved" : "msggamenotsaved");
    }
    // Unlike loading, saving leaves the panel open and only gives focus back to the canvas.
    focuscanvas();
}

std::string savename(const std::string& path) {
    // Only '/' separates folders here: "saves/island" becomes "saves/island.gam",
    // "saves/island.v2" keeps its name, and "saves/" is left alone.
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name.find('.') != std::string::npos) return path;
    return path + ".gam";
}

int32_t savegameto(const std::string& path, bool keepbackup) {
    return game && game->savefile(path, 1, keepbackup) ? 1 : 0;
}

int32_t loadgamefrom(const std::string& path) {
    // Without a running game nothing is loaded and the result is 0.
    if (!game || !game->loadfile(path)) return 0;
    // A new game from the panel makes an island of the loaded one's size.
    if (control && control->gridx && control->gridy) {
        // The size fields take the loaded island's columns and rows, so that New makes one of that
        // size.
        control->gridx->set(std::to_string(game->columns()));
        control->gridy->set(std::to_string(game->rows()));
    }
    return 1;
}

void playfailure() {
    // Silent when the Sounds switch is off, when there is no sound system, or when the definitions
    // list no menu sounds.
    if (settings.soundson && snd && !envdefs().menusounds.empty()) snd->playsmp(envdefs().menusounds[0], 1.0f, 1.0f);
}
