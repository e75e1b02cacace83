// Animated pictures.
#include "support/timganim.hpp"

#include <cmath>

#include "support/numbers.hpp"
#include "support/reader.hpp"
#include "support/texts.hpp"
#include "support/timgpool.hpp"

// Reads frame then speed, the order save writes them; speed goes through setspeed, so framespeed
// is rebuilt from the current frames rather than stored.
void timganim::load(const tstreamref& s) {
    if (!s) return;
    frame = s->readfloat();
    setspeed(s->readfloat());
}

void timganim::save(const tstreamref& s) const {
    if (!s) return;
    s->writefloat(frame);
    s->writefloat(speed);
}

// framespeed follows frames as it is at this call, so after frames changes setspeed must run again
// for the two to match; speed 0.25 with 8 frames gives 2.
void timganim::setspeed(float s) {
    speed = s;
    framespeed = s * static_cast<float>(frames);
}

// With frames 0 or fewer the position is left untouched.
void timganim::updt() {
    const auto n = static_cast<float>(frames);
    if (n <= 0) return;
    frame = fwrap(frame + speed, n);
    // Running backwards onto an exact multiple wraps to `frames` itself: that is frame 0.
    if (frame >= n) frame = 0;
}

// Bounds come from the image's own cell count, not from frames, so the bonfire's base cell just
// past the loop can still be drawn.
void timganim::drawcell(int32_t index, float x, float y) const {
    if (!img || index < 0 || index >= img->frames) return;
    gfx_image(img, x, y, index);
}

void timganim::draw(float x, float y, int32_t) { drawcell(cell(), x, y); }

void timganim::tile(float x, float y) {
    if (!img || cell() < 0 || cell() >= img->frames) return;
    gfx_tile(img, x, y, cell());
}

// Takes the picture and pacing of a but keeps this object's own position, folded into the new
// count: frame 5.5 with 4 frames becomes 1.5.
void timganim2::copyfrom(const timganim& a) {
    img = a.img;
    frames = a.frames;
    speed = a.speed;
    framespeed = a.framespeed;
    frame = frames > 0 ? std::fmod(frame, static_cast<float>(frames)) : 0.0f;
}

namespace {

// The values used for every key the sidecar lacks, or when there is no sidecar: one frame, handle
// at the cell's centre, one frame per updt.
struct tsidecar {
    int32_t frames = 1;
    float fx = 0.5f, fy = 0.5f;
    float speed = 1.0f;
};

// A value that is not finite would make the frame position or the handle NaN, and a NaN
// frame becomes an undefined cell number: such a value keeps the one before.
float finiteor(float v, float keep) { return std::isfinite(v) ? v : keep; }

tsidecar readsidecar(const std::string& path) {
    tsidecar c;
    const tstreamref s = file_read(path);
    if (!s) return c;
    // Entries are separated by ';' and reading stops at the first empty one.
    for (std::string line = readline(s, ';'); !line.empty(); line = readline(s, ';')) {
        std::string value;
        splitkey(line, value, "=");
        // Keys are compared in lower case, and unknown keys are skipped.
        const std::string key = lowercase(line);
        if (key == "frames") {
            c.frames = readint(value);
        } else if (key == "center") {
            std::string first, second;
            readpair(value, first, second);
            c.fx = finiteor(readfloat(first), c.fx);
            c.fy = finiteor(readfloat(second), c.fy);
        } else if (key == "speed") {
            c.speed = finiteor(readfloat(value), c.speed);
        }
    }
    return c;
}

// The PNG header's width and height (their low 16 bits, big-endian at bytes 18 and 22).
bool pngsize(const std::string& path, int32_t& w, int32_t& h) {
    const tstreamref s = file_read(path);
    // A file shorter than 24 bytes gives false and leaves w and h as they were.
    if (!s || s->size() < 24) return false;
    const auto& b = s->bytes();
    w = (b[18] << 8) | b[19];
    h = (b[22] << 8) | b[23];
    return true;
}

}  // namespace

void timganim2::loadimg(const std::string& path, int32_t flags) {
    // Cleared first, so a failed load leaves a one-frame animation with no image.
    frame = 0;
    frames = 1;
    img = nullptr;
    const tsidecar c = readsidecar(stripext(path) + ".txt");
    // A sidecar saying 0 or fewer frames would divide the strip by zero.
    frames = c.frames > 0 ? c.frames : 1;
    int32_t w = 0, h = 0;
    if (!pngsize(path, w, h)) return;
    // A 256-pixel strip of 4 frames gives 64-pixel cells; a width that frames does not divide
    // drops the remainder.
    const int32_t cellw = w / frames;
    img = poolloadanim(path, cellw, h, 0, frames, flags);
    if (!img) return;
    // The sidecar's centre is a fraction of one cell: 0.5, 1 on a 64 by 32 cell puts the handle at
    // 32, 32.
    img_handle(img, static_cast<float>(cellw) * c.fx, static_cast<float>(h) * c.fy);
    setspeed(c.speed);
}

// Three cells at one spot: the current one fading out as the fraction grows, the next at full
// strength, the one after fading in. Frame 2.25 of 4 draws cell 2 at 0.75, cell 3 at 1 and cell 0
// at 0.25.
void drawblend3(const timganim& a, float x, float y) {
    if (!a.img || a.frames <= 0) return;
    const auto n = static_cast<float>(a.frames);
    const float f = a.frame - std::trunc(a.frame);
    const auto cellat = [&](float pos) { return static_cast<int32_t>(std::fmod(pos, n)); };
    const auto put = [&](int32_t index, float alpha) {
        if (index < 0 || index >= a.img->frames) return;
        gfx_alpha(alpha);
        gfx_image(a.img, x, y, index);
    };
    put(static_cast<int32_t>(a.frame), 1.0f - f);
    put(cellat(a.frame + 1), 1.0f);
    put(cellat(a.frame + 2), f);
    gfx_alpha(1.0f);
}

void timganimbonfire::draw(float x, float y, int32_t lit) {
    // Cell frames is the base after the flame cells; it is always drawn, and the flames only when
    // lit is nonzero.
    drawcell(frames, x, y);
    if (lit) drawblend3(*this, x, y);
}

void timganimsmooth::draw(float x, float y, int32_t) { drawblend3(*this, x, y); }
