// The configuration file beside the program: panel, main window, scales, last path, zoom.
#include "app/config.hpp"

#include <cmath>
#include <cstdio>

#include "app/tcontrol.hpp"
#include "support/encodings.hpp"
#include "support/globals.hpp"
#include "support/texts.hpp"
#include "support/twin.hpp"
#include "world/tcam.hpp"

std::string programpath;
std::string lastfile;

namespace {

// The names the stderr line gives the fields, in file order.
const char* const fieldnames[cfg_fields] = {
    "panel window", "switches",       "volume",         "range",     "language", "sound driver",
    "main window",  "tree density",   "animal density", "interface size", "last path", "zoom",
};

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
    if (!last.empty()) lastfile = last;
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
}

std::string cfgname() {
    std::string p = programpath;
    for (char& c : p) {
        if (c == '/') c = '\\';
    }
    return file_path(stripext(p) + ".cfg");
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
    if (mainwin) {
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
    return s->bytes();
}

int32_t cfgsave() { return file_writesafe(cfgname(), cfgbytes()) ? 1 : 0; }
