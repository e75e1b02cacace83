// The configuration file in the user folder: panel, main window, scales, last path, zoom,
// fullscreen.
#include "app/config.hpp"

#include <cmath>
#include <cstdio>

#include "app/tcontrol.hpp"
#include "platform/platform.hpp"
#include "support/encodings.hpp"
#include "support/globals.hpp"
#include "support/texts.hpp"
#include "support/twin.hpp"
#include "support/userfiles.hpp"
#include "world/tcam.hpp"

std::string programpath;
std::string lastfile;
tfullscreen fullscreen;

namespace {

// The names the stderr line gives the fields, in file order.
const char* const fieldnames[cfg_fields] = {
    "panel window", "switches",       "volume",         "range",     "language", "sound driver",
    "main window",  "tree density",   "animal density", "interface size", "last path", "zoom",
    "fullscreen",
};

constexpr const char* cfgfile = "sandreef.cfg";
constexpr const char* quickfile = "quick.gam";

bool within(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }

// A stored factor outside its range would leave the interface unusably small or large, or
// an island without land to stand on: it keeps the start value.
int32_t readfactor(const tstreamref& s, float lo, float hi, float& out) {
    if (!wholebytes(s, 3)) return load_cut;
    const float v = readf24(s);
    if (!within(v, lo, hi)) return load_refused;
    out = v;
    return load_applied;
}

int32_t readmainwindow(const tstreamref& s) {
    if (mainwin) {
        const int32_t result = mainwin->load(s, 1);
        mainwin->reset();
        return result;
    }
    twin scratch;
    return scratch.load(s, 1);
}

int32_t readlastfile(const tstreamref& s) {
    if (!wholevstr(s)) return load_cut;
    const std::string last = readvstr(s);
    // Earlier versions opened the choosers beside the program; the saves live in the user
    // folder now, and the choosers start there instead.
    const bool oldstart = !userfolder.empty() && last == file_folder(file_path(programpath)) + "/";
    if (!last.empty() && !oldstart) lastfile = last;
    return load_applied;
}

// The short camera record: the zoom alone, as a full float.
int32_t readzoom(const tstreamref& s) {
    if (!wholebytes(s, 4)) return load_cut;
    const int64_t at = s->pos();
    if (!within(s->readfloat(), tcam::minzoom, tcam::maxzoom)) return load_refused;
    if (cam) {
        s->seek(at);
        cam->load(s, 0);
    }
    return load_applied;
}

// The last field came with a later version: a file that ends before it is a whole older one.
int32_t readfullscreen(const tstreamref& s) {
    if (!wholevints(s, 1)) return load_applied;
    const int32_t v = readvint(s);
    if (v != 0 && v != 1) return load_refused;
    fullscreen.on = v;
    return load_applied;
}

// Where an earlier version kept the configuration file: beside the program, with its name.
std::string besideprogram() {
    std::string p = programpath;
    for (char& c : p) {
        if (c == '/') c = '\\';
    }
    return file_path(stripext(p) + ".cfg");
}

bool copyonce(const std::string& from, const std::string& name) {
    if (file_type(userfile(name)) != 0 || file_type(from) != 1) return false;
    const tstreamref s = file_read(from);
    if (!s) return false;
    const std::vector<uint8_t> bytes = s->bytes();
    file_close(s);
    return file_writesafe(userfile(name, true), bytes);
}

}  // namespace

void tcfgreport::note(int32_t field, int32_t result) {
    if (result == load_cut && !cut) cut = field;
    if (result == load_refused) refused.push_back(field);
}

std::string tcfgreport::line(const std::string& file) const {
    if (!damaged()) return std::string();
    std::string text = "sandreef: the configuration file " + file + " is damaged:";
    if (!refused.empty()) {
        text += " values out of range (";
        for (size_t k = 0; k < refused.size(); ++k)
            text += (k ? ", " : "") + std::string(fieldnames[refused[k] - 1]);
        text += ")";
    }
    if (cut) {
        text += refused.empty() ? " it" : ", it";
        text += " ends early, in or before the " + std::string(fieldnames[cut - 1]);
    }
    return text + "; those settings keep their start values";
}

void cfgsetprogram(const std::string& path) {
    programpath = path;
    std::string p = path;
    for (char& c : p) {
        if (c == '\\') c = '/';
    }
    const size_t slash = p.rfind('/');
    lastfile = slash == std::string::npos ? std::string("./") : p.substr(0, slash + 1);
    if (!userfolder.empty()) lastfile = userfolder;
}

std::string cfgname() { return userfolder.empty() ? besideprogram() : userfile(cfgfile); }

int32_t carryover() {
    if (userfolder.empty()) return 0;
    int32_t carried = 0;
    for (const std::string& old : {besideprogram(), std::string(cfgfile)}) {
        if (copyonce(old, cfgfile)) ++carried;
    }
    if (copyonce(quickfile, quickfile)) ++carried;
    return carried;
}

void setfullscreen(bool on) {
    if (!mainwin || (fullscreen.on != 0) == on) return;
    if (on) fullscreen = {1, mainwin->x, mainwin->y, mainwin->w, mainwin->h};
    fullscreen.on = on ? 1 : 0;
    gui_fullscreen(mainwin->g, on);
    if (on || fullscreen.w <= 0 || fullscreen.h <= 0) return;
    // Not every desktop hands the window its old rectangle back by itself.
    mainwin->x = fullscreen.x;
    mainwin->y = fullscreen.y;
    mainwin->w = fullscreen.w;
    mainwin->h = fullscreen.h;
    mainwin->reset();
}

// Every field is applied only when it lies whole in the file and its values are in range:
// a file that ends early keeps the start values of everything from its end on.
tcfgreport cfgread(const tstreamref& s, int32_t panelonly) {
    tcfgreport report;
    // The panel's block has no fixed length: without the panel nothing after it is found.
    if (!control) return report;
    control->load(s, report);
    if (panelonly) return report;
    report.note(cfg_mainwindow, readmainwindow(s));
    report.note(cfg_trees, readfactor(s, 0.0f, 1.0f, settings.treefactor));
    report.note(cfg_animals, readfactor(s, 0.0f, 1.0f, settings.animalfactor));
    float scale = settings.uiscale;
    report.note(cfg_uiscale, readfactor(s, 0.5f, 2.0f, scale));
    settings.setuiscale(scale);
    report.note(cfg_lastfile, readlastfile(s));
    report.note(cfg_zoom, readzoom(s));
    report.note(cfg_fullscreen, readfullscreen(s));
    return report;
}

void cfgload(int32_t panelonly) {
    tstreamref s = file_read(cfgname());
    if (!s) {
        // No file is the first start; a file that is there and cannot be read is damage.
        if (!panelonly && file_type(cfgname()) != 0)
            std::fprintf(stderr,
                         "sandreef: the configuration file %s cannot be read; the settings keep "
                         "their start values\n",
                         cfgname().c_str());
        return;
    }
    const tcfgreport report = cfgread(s, panelonly);
    file_close(s);
    if (!panelonly && report.damaged()) std::fprintf(stderr, "%s\n", report.line(cfgname()).c_str());
}

std::vector<uint8_t> cfgbytes() {
    tstreamref s = tstream::frommemory(std::string());
    if (control) control->save(s);
    // The rectangle fullscreen returns to exists once fullscreen was entered; a file read
    // just now may say fullscreen before the window went there.
    const bool leftrect = fullscreen.w > 0 && fullscreen.h > 0;
    if (mainwin && fullscreen.on && leftrect) {
        for (const int32_t v : {fullscreen.x, fullscreen.y, fullscreen.w, fullscreen.h}) writevint(s, v);
    } else if (mainwin) {
        mainwin->save(s, 1);
    } else {
        for (int i = 0; i < 4; ++i) writevint(s, 0);
    }
    writef24(s, settings.treefactor);
    writef24(s, settings.animalfactor);
    writef24(s, settings.uiscale);
    writevstr(s, lastfile);
    if (cam) {
        cam->save(s, 0);
    } else {
        s->writefloat(1.0f);
    }
    writevint(s, fullscreen.on);
    return s->bytes();
}

int32_t cfgsave() {
    const std::string name = userfolder.empty() ? cfgname() : userfile(cfgfile, true);
    return file_writesafe(name, cfgbytes()) ? 1 : 0;
}
