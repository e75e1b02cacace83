// The camera: view offset, zoom, following an object, and its mouse and key controls.
#include "world/tcam.hpp"

#include <algorithm>
#include <cmath>

#include "objects/tobj.hpp"
#include "platform/platform.hpp"
#include "support/codes.hpp"
#include "support/encodings.hpp"
#include "support/globals.hpp"
#include "support/tev.hpp"
#include "support/tkeybind.hpp"
#include "support/twin.hpp"
#include "world/tgame.hpp"
#include "world/trender.hpp"

namespace {

// A zoom read from a file must not poison the view: outside the range, or not a number at
// all, it falls back to the nearest sane value.
float sanezoom(float z) {
    if (!std::isfinite(z)) return 1.0f;
    return std::clamp(z, tcam::minzoom, tcam::maxzoom);
}

}  // namespace

std::shared_ptr<tobj> worldplayer() { return game ? game->playerobj() : nullptr; }

const tcam& thecam() {
    static const tcam none;
    return cam ? *cam : none;
}

tcam::tcam() = default;
tcam::~tcam() = default;

void tcam::setzoom(float z) {
    zoom = z;
    zoom1 = 1.0f / z;
    if (game) game->setcmax();
}

void tcam::updt() {
    if (!follow || !canvas) return;
    x = static_cast<float>(canvas->cw) * zoom1 - follow->x;
    y = static_cast<float>(canvas->ch) * zoom1 - follow->y;
}

void tcam::reset() {
    follow = worldplayer();
    zoom = 1.0f;
    zoom1 = 1.0f;
    updt();
    if (game) game->setcmax();
    if (renderlist) renderlist->release();
}

void tcam::updkey() {
    if (!input) return;
    if (input->mz != 0) {
        const float c = 0.2f * static_cast<float>(input->mz);
        zoom += zoom * c;
        if (zoom < minzoom) {
            zoom = minzoom;
        } else if (zoom > maxzoom) {
            zoom = maxzoom;
        } else {
            // The world point under the pointer stays where it is.
            x -= static_cast<float>(input->x) * c / zoom;
            y -= static_cast<float>(input->y) * c / zoom;
        }
        zoom1 = 1.0f / zoom;
        if (game) game->setcmax();
    }
    if (input->drag & button_right) {
        x += static_cast<float>(input->mx) * zoom1;
        y += static_cast<float>(input->my) * zoom1;
        follow = nullptr;
        if (canvas) gui_focus(canvas->g);
    }
    if ((input->last & button_middle) || (keybind && keybind->get(logical_camreset))) reset();
    updt();
}

void tcam::save(const tstreamref& s, int32_t full) const {
    if (!s) return;
    s->writefloat(zoom);
    if (!full) return;
    s->writebyte(follow ? 1 : 0);
    if (follow) return;
    writef24(s, x);
    writef24(s, y);
}

void tcam::load(const tstreamref& s, int32_t full) {
    if (!s) return;
    float z = sanezoom(s->readfloat());
    zoom = z;
    zoom1 = 1.0f / z;
    if (full) {
        const int32_t following = s->readbyte();
        if (following) {
            follow = worldplayer();
        } else {
            follow = nullptr;
            x = readf24(s);
            y = readf24(s);
        }
        // Only the save file has the full form, and there a camera off the map is damage.
        if (following > 1 || !std::isfinite(x) || !std::isfinite(y)) s->setbad();
    }
    if (game) game->setcmax();
}
