// Biomes, transition masks and the composition of the tile textures.
#include "world/ttiletex.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "support/pixels.hpp"
#include "world/tworlddefs.hpp"

ttiletex::ttiletex() = default;
ttiletex::~ttiletex() = default;

std::vector<ttiletexref>& ttiletex::list() { return worlddefs().tiletextures; }

ttiletexref ttiletex::add(const timage& img, const std::array<int32_t, 4>& link) {
    auto t = std::make_shared<ttiletex>();
    t->img = img;
    t->link = link;
    for (int32_t b : link)
        if (b >= 0 && b < 31) t->biomes |= 1 << b;
    t->num = static_cast<int32_t>(list().size());
    list().push_back(t);
    return t;
}

tbiome::tbiome() = default;
tbiome::~tbiome() = default;

std::vector<tbiomeref>& tbiome::list() { return worlddefs().biomes; }

tbiometrans::tbiometrans() = default;
tbiometrans::~tbiometrans() = default;

namespace {

constexpr int32_t texsize = 64;

// How the mask's alpha m scales the second picture's alpha.
enum class maskuse { direct, inverse };

// Scales every alpha of img by the mask's alpha, over the smaller of the two pictures.
void scalealpha(const timage& img, const timage& mask, maskuse use) {
    if (!img || !mask || mask->frames < 1) return;
    tpixmap d = img_lock(img, 0);
    tpixmap m = img_lock(mask, 0);
    int32_t w = std::min(d.w, m.w), h = std::min(d.h, m.h);
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* dp = d.pixels + y * d.pitch + 3;
        const uint8_t* mp = m.pixels + y * m.pitch + 3;
        for (int32_t x = 0; x < w; ++x, dp += 4, mp += 4) {
            int32_t a = *mp;
            int32_t f = use == maskuse::direct ? std::abs(1 - a) : 256 - a;
            *dp = static_cast<uint8_t>((f * *dp) / 256);
        }
    }
    img_unlock(img, 0);
}

void clear(const timage& img) {
    if (!img) return;
    tpixmap p = img_lock(img, 0);
    std::fill(p.pixels, p.pixels + static_cast<size_t>(p.pitch) * p.h, uint8_t{0});
    img_unlock(img, 0);
}

timage plainimg(int32_t biome) {
    auto& l = ttiletex::list();
    return biome >= 0 && biome < static_cast<int32_t>(l.size()) ? l[biome]->img : nullptr;
}

void copyin(const timage& dst, int32_t biome) {
    timage src = plainimg(biome);
    if (src && src->frames > 0) imgcopy(dst, src, 0, 0, 0, 0);
}

timage snapshot(const timage& a) {
    timage img = img_create(a->w, a->h, 1, -1);
    if (img) img->pix[0] = a->pix[0];
    return img;
}

std::array<int32_t, 4> blendlink(const tbiometrans& t, int32_t i) {
    std::array<int32_t, 4> link{};
    for (int k = 0; k < 4; ++k) link[k] = t.link[k] ? i + 1 : i;
    return link;
}

void composepair(const timage& a, const timage& c, int32_t i, const tbiometrans& t) {
    clear(a);
    clear(c);
    copyin(a, i);
    copyin(c, i + 1);
    scalealpha(c, t.img, maskuse::direct);
    imgblend(a, c, 0, 0, 0, 0);
    ttiletex::add(snapshot(a), blendlink(t, i));
}

void composetriple(const timage& a, const timage& c, int32_t i, const tbiometrans& first,
                   const tbiometrans& post) {
    clear(a);
    clear(c);
    copyin(a, i);
    copyin(c, i + 1);
    scalealpha(c, first.img, maskuse::inverse);
    imgblend(a, c, 0, 0, 0, 0);
    clear(c);
    copyin(c, i + 2);
    scalealpha(c, post.img, maskuse::direct);
    imgblend(a, c, 0, 0, 0, 0);
    std::array<int32_t, 4> link{};
    for (int k = 0; k < 4; ++k) {
        link[k] = first.link[k] ? i : i + 1;
        if (post.link[k]) link[k] = i + 2;
    }
    ttiletex::add(snapshot(a), link);
}

// Water, speed, temperature and colour from the corners. Runs from the last texture to the
// first, so the plain textures still hold their raw definition values when the blends read
// them, and a plain texture reads only itself.
void finish() {
    auto& l = ttiletex::list();
    for (auto it = l.rbegin(); it != l.rend(); ++it) {
        ttiletex& t = **it;
        int32_t water = 0;
        float speed = 0, temp = 0;
        for (int32_t b : t.link) {
            const ttiletex& p = *l[static_cast<size_t>(b)];
            water += p.water != 0 ? 1 : 0;
            speed += p.speed;
            temp += p.temperature;
        }
        t.water = water;
        t.speed = speed / 400.0f;
        t.temperature = temp / 4.0f;
        t.col = t.img ? imgavg(t.img) : std::array<int32_t, 4>{};
    }
}

// One line on stderr when b biomes and their masks would make more textures than a world
// can have.
void warnifcapped(int32_t b, int32_t pairmasks, bool triples) {
    const int64_t wanted = b + int64_t(std::max(0, b - 1)) * pairmasks + (triples ? std::max(0, b - 2) : 0);
    if (wanted <= maxtiletextures) return;
    std::fprintf(stderr, "sandreef: %d biomes make %lld tile textures; only the first %d are made\n", b,
                 static_cast<long long>(wanted), maxtiletextures);
}

}  // namespace

void composetiletextures(const std::vector<tbiometransref>& masks, int32_t first, int32_t post) {
    const int32_t b = static_cast<int32_t>(ttiletex::list().size());
    timage a = img_create(texsize, texsize, 1, 0);
    timage c = img_create(texsize, texsize, 1, 0);
    auto mask = [&](int32_t n) -> const tbiometrans* {
        return n >= 0 && n < static_cast<int32_t>(masks.size()) ? masks[n].get() : nullptr;
    };
    // A save numbers a tile's texture in one byte; textures beyond that could not be stored,
    // and composing them all would take seconds.
    auto full = [] { return ttiletex::list().size() >= static_cast<size_t>(maxtiletextures); };
    warnifcapped(b, static_cast<int32_t>(masks.size()) - (mask(post) ? 1 : 0), mask(first) && mask(post));
    for (int32_t i = 0; i + 1 < b && !full(); ++i) {
        for (int32_t t = 0; t < static_cast<int32_t>(masks.size()) && !full(); ++t)
            if (t != post) composepair(a, c, i, *masks[t]);
        // Without both a "first" and a "post" mask there is no way to shape three biomes.
        if (i < b - 2 && mask(first) && mask(post) && !full()) composetriple(a, c, i, *mask(first), *mask(post));
    }
    finish();
}
