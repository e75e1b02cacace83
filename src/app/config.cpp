// The configuration file beside the program: panel, main window, scales, last path, zoom.
#include "app/config.hpp"

#include <cmath>

#include "app/tcontrol.hpp"
#include "support/encodings.hpp"
#include "support/globals.hpp"
#include "support/texts.hpp"
#include "support/twin.hpp"
#include "world/tcam.hpp"

std::string programpath;
std::string lastfile;

namespace {
// Damaged files must not leave the interface unusably small or large.
float scaleof(float v) { return std::isfinite(v) && v >= 0.5f && v <= 2.0f ? v : 1.0f; }
float factorof(float v) { return std::isfinite(v) && v >= 0.0f && v <= 1.0f ? v : 1.0f; }
}  // namespace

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

// Every field is applied only when it lies whole in the file: a file that ends early keeps
// the start values of everything after its end (the loaders refuse what is cut short).
void cfgload(int32_t panelonly) {
    tstreamref s = file_read(cfgname());
    if (!s) return;
    if (control) control->load(s);
    if (!panelonly) {
        if (mainwin) {
            mainwin->load(s, 1);
            mainwin->reset();
        } else if (wholevints(s, 4)) {
            for (int i = 0; i < 4; ++i) readvint(s);
        }
        if (wholebytes(s, 3)) settings.treefactor = factorof(readf24(s));
        if (wholebytes(s, 3)) settings.animalfactor = factorof(readf24(s));
        if (wholebytes(s, 3)) settings.setuiscale(scaleof(readf24(s)));
        if (wholevstr(s)) {
            std::string last = readvstr(s);
            if (!last.empty()) lastfile = last;
        }
        if (wholebytes(s, 4)) {
            if (cam) {
                cam->load(s, 0);
            } else {
                s->readfloat();
            }
        }
    }
    file_close(s);
}

int32_t cfgsave() {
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
    return file_writesafe(cfgname(), s->bytes()) ? 1 : 0;
}
