// The configuration file beside the program: panel, main window, scales, last path, zoom.
#include "app/config.hpp"

#include <cmath>

#include "app/globals.hpp"
#include "app/tcontrol.hpp"
#include "support/encodings.hpp"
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

void cfgload(int32_t panelonly) {
    tstreamref s = file_read(cfgname());
    if (!s) return;
    if (control) control->load(s);
    if (!panelonly) {
        if (mainwin) {
            mainwin->load(s, 1);
            mainwin->reset();
        } else {
            for (int i = 0; i < 4; ++i) readvint(s);
        }
        treefactor = factorof(readf24(s));
        animalfactor = factorof(readf24(s));
        uiscale = scaleof(readf24(s));
        uiscaleinv = 1.0f / uiscale;
        std::string last = readvstr(s);
        if (!last.empty()) lastfile = last;
        if (cam) {
            cam->load(s, 0);
        } else {
            s->readfloat();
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
    writef24(s, treefactor);
    writef24(s, animalfactor);
    writef24(s, uiscale);
    writevstr(s, lastfile);
    if (cam) {
        cam->save(s, 0);
    } else {
        s->writefloat(1.0f);
    }
    return file_writesafe(cfgname(), s->bytes()) ? 1 : 0;
}
