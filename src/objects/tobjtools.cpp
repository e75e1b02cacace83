// What the placed kinds share: tile, shading, shadows, pictures, distance, companions.
#include "objects/tobjtools.hpp"

#include <algorithm>
#include <cstdlib>

#include "environment/tsnd.hpp"
#include "environment/tstatus.hpp"
#include "objects/temitterobj.hpp"
#include "objects/tlightobj.hpp"
#include "objects/tobj.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "support/timganim.hpp"
#include "support/timgpool.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"

namespace {

// playerdistance returns 1 << 20 = 1048576 when there is no player. hearing() of it is 1 - 1048576
// / radius, which clamps to 0 for every radius up to that size.
constexpr int32_t faraway = 1 << 20;  // tiles: nothing is heard from there
// Serves both as the start threshold and as the fade scale. At 1 tile the loop fades to 1 - 1/3 ≈
// 0.67; at 3 tiles it fades to 0.
constexpr float waterreach = 3.0f;    // tiles within which running water is heard

}  // namespace

// Null both without a world and off the grid, so callers test it before changing a tile's warmth
// or impassable count.
ttileobj* tileof(const tobj& o) {
    if (!game || !game->ingrid(o.ox, o.oy)) return nullptr;
    return &game->g[static_cast<size_t>(o.ox)][static_cast<size_t>(o.oy)];
}

// Without a world this gives full brightness; off the grid it gives daylight alone. For example,
// brightness 200 plus tile light 80 gives 280, clamped to 255.
int32_t shadegrey(const tobj& o) {
    if (!game) return 255;
    const ttileobj* t = tileof(o);
    const float light = t ? static_cast<float>(t->light) : 0.0f;
    return std::clamp(static_cast<int32_t>(game->brightness + light), 0, 255);
}

// Colour, alpha and transform are global drawing state. This must therefore run before the picture
// sets its own colour, which is the order drawshaded uses.
void drawshadow(const timage& img, int32_t frame, float x, float y, float rot, float sx) {
    if (!game) return;
    gfx_colour(0, 0, 0);
    gfx_alpha(game->shadowalpha);
    gfx_transform(rot + game->shadowrot, sx, game->shadowlen);
    gfx_image(img, x, y, frame);
    gfx_alpha(1);
    gfx_transform(0, 1, 1);
}

// Draws nothing for an empty picture. The shadow goes first so the picture covers it, and the
// transform is reset afterwards for the next draw.
void drawshaded(const tobj& o, const timage& img, int32_t frame, bool shadow, float rot, float sx) {
    if (!img) return;
    const float x = screenx(o), y = screeny(o);
    if (shadow) drawshadow(img, frame, x, y, rot, sx);
    const int32_t grey = shadegrey(o);
    gfx_colour(grey, grey, grey);
    gfx_transform(rot, sx, 1);
    gfx_image(img, x, y, frame);
    gfx_transform(0, 1, 1);
}

// Example: tile y 100 and tilecentery 16, with the handle at 60 on a picture 80 high, gives 116 +
// 60 - 40 = 136. A tile off the grid gives 0.
float footy(int32_t c, int32_t r, const timage& img) {
    if (!game || !game->ingrid(c, r)) return 0;
    const float y = game->g[static_cast<size_t>(c)][static_cast<size_t>(r)].y + static_cast<float>(game->tilecentery);
    return img ? y + img->hy - static_cast<float>(img->h / 2) : y;
}

float screenx(const tobj& o) { return thecam().x + o.x; }
float screeny(const tobj& o) { return thecam().y + o.y; }

int32_t playerdistance(const tobj& o) {
    int32_t pc = 0, pr = 0;
    if (!game || !game->playertile(pc, pr)) return faraway;
    return std::abs(o.ox - pc) + std::abs(o.oy - pr);
}

// Example: d 2 with radius 8 gives 0.75; d 10 gives 0.
float hearing(int32_t d, int32_t radius) {
    if (radius <= 0) return 0.0f;
    return std::max(0.0f, 1.0f - static_cast<float>(d) / static_cast<float>(radius));
}

// The playing test comes first, so a running loop is only faded on every call and never restarted.
// Starting a loop needs both nearness and sounds turned on.
void waterhum(tsmp& smp, float nearest) {
    if (!snd) return;
    if (snd->playing(smp.chn, smp)) {
        snd->fadeto(smp.chn, 1.0f - nearest / waterreach);
    } else if (nearest < waterreach && settings.soundson) {
        snd->playsmp(smp, 1.0f, 1.0f, 1);
    }
}

timage loadpicture(const std::string& value) {
    loadingstep();
    return poolload(readtext(value));
}

// Example: fractions 0.5 and 1 on a 64 by 32 picture put the handle at (32, 32).
void centrepicture(const timage& img, const std::string& value) {
    if (!img) return;
    std::string a, b;
    readpair(value, a, b);
    img_handle(img, readfloat(a) * static_cast<float>(img->w), readfloat(b) * static_cast<float>(img->h));
}

// Example: a strip of 5 cells with lastisbase keeps frames 4, and cell 4 is the still one.
// setspeed is applied again with the unchanged speed after the count drops.
void loadstrip(timganim2& anim, const std::string& value, bool lastisbase) {
    loadingstep();
    anim.loadimg(readtext(value), -1);
    if (!lastisbase || anim.frames <= 0) return;
    anim.frames -= 1;
    anim.setspeed(anim.speed);
}

// An unknown id makes no object and gives null.
std::shared_ptr<tobj> placeid(int32_t id, ttileobj& tile, int32_t c, int32_t r) {
    const tobjref def = tobj::def(id);
    return def ? tobj::newcopy(def, tile, c, r, 0) : nullptr;
}

// Mixes column and row into a hash and keeps only its lowest bit for the sign. The result depends
// on (c, r) alone and draws nothing from the random generator.
int32_t tilemirror(int32_t c, int32_t r) {
    uint32_t h = static_cast<uint32_t>(c) * 0x9E3779B1u ^ static_cast<uint32_t>(r) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return (h & 1) ? -1 : 1;
}

// Tests each object on the tile by its dynamic type. Objects of any other kind stay, and so does o
// unless it is itself a light or an emitter.
void destroycompanions(const tobj& o) {
    ttileobj* t = tileof(o);
    if (!t) return;
    for (const auto& other : t->o)
        if (dynamic_cast<tlightobj*>(other.get()) || dynamic_cast<temitterobj*>(other.get())) other->destroy();
}
