// Smoke: emitting on screen, puffs that drift, grow, turn and fade.
#include "objects/temitterobj.hpp"

#include <algorithm>

#include "environment/twind.hpp"
#include "objects/tobjtools.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "support/trnd.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"
#include "world/tworlddefs.hpp"


namespace {

constexpr float winddrift = 0.3f;  // share of the wind a puff drifts with

}  // namespace

temitterobj::temitterobj() { sortorder = 6; }
temitterobj::~temitterobj() = default;

void temitterobj::initin(const std::string& key, const std::string& value) {
    std::string a, b;
    if (key == "file") {
        // The picture is shared by every emitter. The file key also makes the definition
        // switchable, and placed emitters take that setting from it.
        cls().particleimg = loadpicture(value);
        cantoggle = 1;
    } else if (key == "respawntime") {
        respawntime = readint(value);
    } else if (key == "speed") {
        readpair(value, a, b);
        xspeed = readfloat(a);
        yspeed = readfloat(b);
    } else if (key == "growth") {
        readpair(value, a, b);
        growth = readfloat(a);
        scaledelta = readfloat(b);
    } else if (key == "decay") {
        decay = readfloat(value);
    } else if (key == "rotspeed") {
        rotspeed = readfloat(value);
    }
}

tobjref temitterobj::newinstance() const { return std::make_shared<temitterobj>(); }

void temitterobj::copyfrom(const tobjref& def, ttileobj& tile, int32_t tx, int32_t ty,
                           int32_t noreinit) {
    // Only the per-definition speeds and timings are copied here; the picture stays in cls().
    if (auto d = std::dynamic_pointer_cast<temitterobj>(def)) {
        respawntime = d->respawntime;
        xspeed = d->xspeed;
        yspeed = d->yspeed;
        growth = d->growth;
        scaledelta = d->scaledelta;
        decay = d->decay;
        rotspeed = d->rotspeed;
    }
    // Starting at 0 makes a newly placed emitter send its first puff on its first update on
    // screen.
    time = 0;
    tobj::copyfrom(def, tile, tx, ty, noreinit);
}

int32_t temitterobj::toggle(const tobjref&) {
    if (!cantoggle) return 0;
    active = active ? 0 : 1;
    return 1;
}

bool temitterobj::onscreen() const {
    const float sx = screenx(*this), sy = screeny(*this);
    return sx >= 0 && sx <= static_cast<float>(cmaxx) && sy >= 0 && sy <= static_cast<float>(cmaxy);
}

void temitterobj::updt() {
    if (!active || !onscreen()) return;
    // After a puff, time counts respawntime down to 0 and the next update emits. For example, a
    // respawntime of 3 emits on ticks 0, 4 and 8.
    if (time > 0) {
        --time;
        return;
    }
    const float wind = game && game->wind ? game->wind->wind : 0.0f;
    const float spread = rnd ? rnd->rndfloat(2 * xspeed) : xspeed;
    const float alpha = rnd ? rnd->rndfloat(1) : 1.0f;
    const float spin = rnd && rnd->rndint(2) ? -rotspeed : rotspeed;
    // The sideways speed is spread + 0.3 × wind − xspeed. For example, xspeed 0.5, a drawn spread
    // of 0.8 and wind 2 give 0.8 + 0.6 − 0.5 = 0.9. Without rnd, spread is xspeed, so only the
    // wind drift is left.
    tparticleobj::generate(cls().particleimg, ox, oy, x, y, spread + winddrift * wind - xspeed, yspeed,
                           growth, alpha, decay, spin, scaledelta);
    time = respawntime;
}

void temitterobj::drawtileinfo(int32_t&) {}

void temitterobj::load(const tstreamref& s) {
    tobj::load(s);
    if (!s) return;
    const int32_t b = s->readbyte();
    // Bit 0 holds active and the bits above it hold cantoggle, matching save's active + 2 ×
    // cantoggle. For example, the byte 3 means on and switchable.
    active = b & 1;
    cantoggle = b >> 1;
}

void temitterobj::save(const tstreamref& s) {
    tobj::save(s);
    if (s) s->writebyte(active + 2 * cantoggle);
}

tparticleobj::tparticleobj() { sortorder = 6; }
tparticleobj::~tparticleobj() = default;

tobjref tparticleobj::newinstance() const { return std::make_shared<tparticleobj>(); }

void tparticleobj::generate(const timage& image, int32_t tx, int32_t ty, float px, float py,
                            float vx, float vy, float growthdelta, float alpha, float alphadelta,
                            float rotdelta, float scdelta) {
    // The world's particles count caps the number of live puffs. It goes up here and down only
    // when a puff fades out in updt.
    if (!game || game->particles >= worlddefs().maxparticles) return;
    auto p = std::make_shared<tparticleobj>();
    p->img = image;
    p->ox = tx;
    p->oy = ty;
    p->x = px;
    p->y = py;
    p->xs = vx;
    p->ys = vy;
    p->growthdelta = growthdelta;
    p->alpha = alpha;
    p->alphadelta = alphadelta;
    p->rotdelta = rotdelta;
    p->scdelta = scdelta;
    p->rot = static_cast<float>(rnd ? rnd->rndint(360) : 0);
    // The puff goes onto the bucket tile, not its own tile. ox and oy are only recorded on it.
    game->bucket.o.push_back(p);
    ++game->particles;
}

void tparticleobj::destroy() {
    // Only the flag is set and the world is told to clean up its bucket; nothing else here removes
    // the puff.
    destroyed = 1;
    if (game) game->dodestroybucket = 1;
}

void tparticleobj::updt() {
    if (destroyed) return;
    growth += growthdelta;
    // x2 and y2 add up the distance moved from the start position (x, y), which stays fixed.
    x2 += xs;
    y2 += ys;
    sc += scdelta;
    rot += rotdelta;
    alpha += alphadelta;
    if (alpha > 0) return;
    // The live-puff count drops once per puff, because the destroyed check above stops any later
    // update from reaching this line again.
    if (game) --game->particles;
    destroy();
}

void tparticleobj::draw() {
    if (!game || !img) return;
    // Lit by what lights the ground under it, as everything standing there: by the daylight
    // alone a puff over a fire at night would be black on black.
    const float px = x + x2, py = y + y2;
    int32_t c = 0, r = 0;
    // The tile under the puff's current position, not its starting tile, gives the light.
    game->gridpos(px, py, c, r);
    const float light = game->ingrid(c, r) ? static_cast<float>(game->g[static_cast<size_t>(c)][static_cast<size_t>(r)].light) : 0.0f;
    const auto grey = std::clamp(static_cast<int32_t>(game->brightness + light), 0, 255);
    // The scale rises with growth until growth reaches 1. For example, sc 1.2 and growth 0.4 draw
    // at 0.48.
    const float s = sc * std::min(1.0f, growth);
    gfx_colour(grey, grey, grey);
    gfx_alpha(alpha);
    gfx_transform(rot, s, s);
    gfx_image(img, thecam().x + px, thecam().y + py, 0);
    gfx_alpha(1);
    gfx_transform(0, 1, 1);
}

void tparticleobj::load(const tstreamref&) {}
void tparticleobj::save(const tstreamref&) {}
