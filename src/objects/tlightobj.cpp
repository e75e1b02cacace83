// Lights: the glow picture, switching, and the balance of the tiles' light.
#include "objects/tlightobj.hpp"

#include <algorithm>
#include <cmath>

#include "creatures/tplayerobj.hpp"
#include "objects/tbonfireobj.hpp"
#include "objects/tfireobj.hpp"
#include "objects/tobjtools.hpp"
#include "support/globals.hpp"
#include "support/trnd.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"


namespace {

constexpr int32_t glowsize = 64;

// White, with an alpha that falls from 64 at the centre to 0 at the edge.
timage makeglow() {
    timage img = img_create(glowsize, glowsize, 1, -1);
    // On failure the empty image is returned, and draw then skips the glow.
    if (!img) return img;
    constexpr float half = glowsize / 2.0f;
    const tpixmap m = img_lock(img, 0);
    for (int32_t y = 0; y < m.h; ++y)
        for (int32_t x = 0; x < m.w; ++x) {
            uint8_t* p = m.pixels + static_cast<ptrdiff_t>(y) * m.pitch + x * 4;
            // The distance is scaled by the half-size: the centre gives alpha 64, a point 16 px
            // from it gives 32, and the corners (about 1.41) clamp to 0.
            const float d = std::hypot(static_cast<float>(x) - half, static_cast<float>(y) - half) / half;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::clamp(static_cast<int32_t>(64 * (1 - d)), 0, 255));
        }
    img_unlock(img, 0);
    // The handle sits at the centre, so drawing at a point centres the glow on it.
    img_handle(img, half, half);
    return img;
}

}  // namespace

tlightobj::tlightobj() {
    sortorder = 2;
    cantoggle = 1;
    active = 0;
}
tlightobj::~tlightobj() = default;

void tlightobj::initin(const std::string& key, const std::string&) {
    // Each "new" read while a light definition is current rebuilds the shared glow.
    if (key == "new") cls().glow = makeglow();
}

tobjref tlightobj::newinstance() const { return std::make_shared<tlightobj>(); }

void tlightobj::copyfrom(const tobjref& def, ttileobj& tile, int32_t tx, int32_t ty,
                         int32_t noreinit) {
    if (auto d = std::dynamic_pointer_cast<tlightobj>(def)) {
        // Radius and light are copied before the base call, since the base may call reinit, which
        // stamps with them.
        radius = d->radius;
        light = d->light;
    }
    tobj::copyfrom(def, tile, tx, ty, noreinit);
}

void tlightobj::stamp(int32_t sign) {
    if (game) game->setlight(ox, oy, radius, light, sign);
}

void tlightobj::reinit() {
    // A saved light keeps its radius but not its strength: a fire's light takes it back from
    // the fire it stands with, or a loaded fire would glow with the plain light's strength.
    if (const ttileobj* t = tileof(*this))
        for (const auto& o : t->o) {
            // With several fires on the tile, the last one listed wins.
            if (const auto* b = dynamic_cast<const tbonfireobj*>(o.get())) light = b->light;
            else if (const auto* f = dynamic_cast<const tfireobj*>(o.get())) light = f->light;
        }
    if (active) stamp(1);
}

void tlightobj::destroy() {
    if (destroyed) return;
    // The light is removed before the base marks the object destroyed.
    if (active) stamp(-1);
    tobj::destroy();
}

int32_t tlightobj::toggle(const tobjref&) {
    if (!cantoggle || destroyed) return 0;
    active = active ? 0 : 1;
    stamp(active ? 1 : -1);
    return 1;
}

void tlightobj::draw() {
    if (!active || !cls().glow) return;
    // The scale is radius + 1 minus up to 0.3 at random each frame, which makes it flicker. For
    // example, radius 2 draws between about 2.7 and 3.
    const float s = static_cast<float>(radius + 1) - (rnd ? rnd->rndfloat(0.3f) : 0.0f);
    gfx_colour(255, 255, 128);
    gfx_transform(0, s, s);
    // The position is the camera offset plus the world anchor.
    gfx_image(cls().glow, thecam().x + x, thecam().y + y, 0);
    gfx_transform(0, 1, 1);
}

void tlightobj::drawtileinfo(int32_t&) {}

void tlightobj::load(const tstreamref& s) {
    tobj::load(s);
    const int32_t b = s->readbyte();
    active = b & 1;
    cantoggle = (b >> 1) & 1;
    // For example, byte 11 gives active 1, cantoggle 1 and radius 2. Radius must stay within 0 to
    // 63 to fit the byte on save.
    radius = b >> 2;
}

void tlightobj::save(const tstreamref& s) {
    tobj::save(s);
    s->writebyte(active + 2 * cantoggle + 4 * radius);
}

tobjref tdynlight::newinstance() const { return std::make_shared<tdynlight>(); }

void tdynlight::reinit() {}

int32_t tdynlight::toggle(const tobjref&) {
    // There is no cantoggle or destroyed check. The light moves to the castaway's tile before
    // stamping, so it is added or removed there.
    active = active ? 0 : 1;
    if (player) {
        x = player->x;
        y = player->y;
        ox = player->ox;
        oy = player->oy;
    }
    stamp(active ? 1 : -1);
    return 0;
}

void tdynlight::load(const tstreamref&) {}
void tdynlight::save(const tstreamref&) {}
