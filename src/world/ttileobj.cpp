// Tiles: reading biomes and transitions, object clean-up, ambient sound and drawing.
#include "world/ttileobj.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "environment/tsnd.hpp"
#include "environment/tstatus.hpp"
#include "items/thover.hpp"
#include "objects/tobj.hpp"
#include "objects/ttreeobj.hpp"
#include "platform/platform.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "support/tev.hpp"
#include "support/timgpool.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"

// Reads biome and transition definitions, saves and loads tiles and their objects, prunes
// destroyed objects, blends biome ambient loops, and draws tiles and their mist cover. init clears
// the texture and biome lists, then reads the "biomes" section and then the "biometransitions"
// section. It passes the masks, with the first and post indices, to composetiletextures. savetile
// and loadtile pair up, as do saveobj and loadobj. A record that does not fit the current
// definitions marks the stream bad instead of changing the tile.
timage ttileobj::mistimg;

ttileobj::ttileobj() = default;
ttileobj::~ttileobj() = default;

namespace {

void readbiomelist(const tstreamref& s) {
    auto& texs = ttiletex::list();
    auto& biomes = tbiome::list();
    readsection(s, "biomes", [&](const std::string& key, const std::string& value) {
        if (key == "biomefile") {
            loadingstep();
            // n is the new texture's index. All four links name the new biome, so in playsnd a
            // plain tile gives that biome full weight (4 x 0.25).
            int32_t n = static_cast<int32_t>(texs.size());
            timage img = poolload(readtext(value));
            ttiletex::add(img, {n, n, n, n});
            biomes.push_back(std::make_shared<tbiome>());
            return;
        }
        // Keys before the first "biomefile" have no biome to go to.
        if (biomes.empty()) return;
        tbiome& b = *biomes.back();
        // The lists were cleared together and grow together here, so the newest biome's texture
        // sits at the same index.
        ttiletex& t = *texs[biomes.size() - 1];
        if (key == "sound") readsound(value, b.snd, 1);
        else if (key == "speed") t.speed = static_cast<float>(readint(value));
        else if (key == "temperature") t.temperature = static_cast<float>(readint(value));
        else if (key == "watered") t.water = readint(value);
        else if (key == "itemfind") readintlist(value, b.finditem);
    });
}

void readmasks(const tstreamref& s, std::vector<tbiometransref>& masks, int32_t& first,
               int32_t& post) {
    readsection(s, "biometransitions", [&](const std::string& key, const std::string& value) {
        if (key == "transitionfile") {
            loadingstep();
            auto m = std::make_shared<tbiometrans>();
            m->img = img_load(readtext(value), -1);
            masks.push_back(m);
            return;
        }
        if (masks.empty()) return;
        if (key == "link") {
            std::string rest = value;
            // Four passes, each taking one comma-separated value into link[0..3] in order.
            for (int k = 0; k < 4; ++k) {
                std::string v;
                splitkey(rest, v, ",");
                masks.back()->link[k] = readint(rest);
                rest = v;
            }
        } else if (key == "first") {
            // Each "first" or "post" records the latest transition file read; a later one
            // overwrites it, and -1 stays when none is given.
            first = static_cast<int32_t>(masks.size()) - 1;
        } else if (key == "post") {
            post = static_cast<int32_t>(masks.size()) - 1;
        }
    });
}

}  // namespace

void ttileobj::init(const tstreamref& s) {
    mistimg = nullptr;  // made again for the drawing layer in use
    std::vector<tbiometransref> masks;
    int32_t first = -1, post = -1;
    // Biomes must be read before the transitions, since composing needs both the textures and the
    // masks.
    readbiomes(s, masks, first, post);
    composetiletextures(masks, first, post);
}

void ttileobj::readbiomes(const tstreamref& s, std::vector<tbiometransref>& masks, int32_t& first, int32_t& post) {
    // Cleared so a second init does not add to the biome list of earlier definitions.
    ttiletex::list().clear();
    tbiome::list().clear();
    readbiomelist(s);
    readmasks(s, masks, first, post);
}

std::shared_ptr<ttreeobj> ttileobj::findtree() const {
    for (const auto& obj : o)
        if (auto tree = std::dynamic_pointer_cast<ttreeobj>(obj)) return tree;
    return nullptr;
}

void ttileobj::savetile(const tstreamref& s) const {
    s->writefloat(x);
    s->writefloat(y);
    // revealed is bit 0 and flips is bits 1 and 2; revealed 1 with flips 3 gives 7, the largest
    // value loadtile accepts.
    s->writebyte(revealed + 2 * flips);
    // A tile with no texture is saved as 0 and so loads back with texture 0.
    s->writebyte(tex ? tex->num : 0);
}

void ttileobj::loadtile(const tstreamref& s, int32_t column, int32_t row) {
    const float fx = s->readfloat();
    const float fy = s->readfloat();
    const int32_t flags = s->readbyte();
    const int32_t texture = s->readbyte();
    const auto& texs = ttiletex::list();
    // The layout is the definition file's; a tile elsewhere is a byte gone wrong.
    constexpr float slack = 0.5f;
    const bool placed = std::fabs(fx - x) <= slack && std::fabs(fy - y) <= slack;
    // Everything is checked before any field is set, so a rejected record leaves the tile
    // unchanged.
    if (flags > 7 || texture >= static_cast<int32_t>(texs.size()) || !placed) {
        std::fprintf(stderr, "sandreef: the saved tile at column %d, row %d does not fit these definitions\n", column, row);
        s->setbad();
        return;
    }
    ox = column;
    oy = row;
    x = fx;
    y = fy;
    revealed = flags & 1;
    flips = flags >> 1;
    tex = texs[static_cast<size_t>(texture)];
}

void ttileobj::saveobj(const tstreamref& s) const {
    for (const auto& obj : o) {
        // Objects with id 0 are skipped because 0 ends the list; destroyed objects are not saved.
        if (!obj || obj->id == 0 || obj->destroyed) continue;
        s->writebyte(obj->id);
        obj->save(s);
    }
    s->writebyte(0);
}

void ttileobj::loadobj(const tstreamref& s, int32_t column, int32_t row) {
    // Reading continues until the 0 terminator, or until the stream goes bad.
    while (!s->bad()) {
        const int32_t id = s->readbyte();
        if (id == 0 || s->bad()) return;
        const tobjref def = tobj::def(id);
        if (!def) {
            std::fprintf(stderr, "sandreef: a saved object has id %d, which no definition has\n", id);
            s->setbad();
            return;
        }
        const tobjref obj = tobj::newcopy(def, *this, column, row, 1);
        obj->load(s);
        // The stream is already bad here, so the loop ends after this report.
        if (s->bad()) {
            std::fprintf(stderr, "sandreef: the record of a saved object of id %d does not read\n", id);
        } else if (game && !game->ingrid(obj->ox, obj->oy)) {
            std::fprintf(stderr, "sandreef: a saved object of id %d stands off the grid\n", id);
            s->setbad();
        }
    }
}

void ttileobj::cleanup() {
    // The last live object fills each hole, so the list never shifts as a whole.
    for (size_t i = o.size(); i-- > 0;) {
        if (!o[i] || o[i]->destroyed) {
            o[i] = o.back();
            o.pop_back();
        }
    }
}

void ttileobj::playsnd() {
    if (!tex || !snd) return;
    auto& biomes = tbiome::list();
    for (size_t b = 0; b < biomes.size(); ++b) {
        tbiome& biome = *biomes[b];
        if (!biome.snd.smp) continue;
        float weight = 0;
        // Each link naming this biome adds a quarter: links {2,2,3,3} give biomes 2 and 3 half
        // each, and other biomes 0, so their loops fade out.
        for (int32_t c : tex->link)
            if (c == static_cast<int32_t>(b)) weight += 0.25f;
        // Only a loop still playing this biome's own sample is faded; otherwise it is started when
        // sounds are on, and its channel is remembered.
        if (snd->playing(biome.chn, biome.snd)) {
            snd->fadeto(biome.chn, weight);
        } else if (settings.soundson && snd->playsmp(biome.snd, 1.0f, weight)) {
            biome.chn = biome.snd.chn;
        }
    }
}

namespace {

// A tile of soft grey blots, tinted by the mist's colour when drawn: no texture of the
// island (not even the sea's) shows through it. Its pattern repeats at the tile's edges.
timage makemist() {
    constexpr int32_t side = 64;
    timage img = img_create(side, side, 1, 0);
    if (!img) return img;
    const tpixmap p = img_lock(img, 0);
    // Each sine and cosine term completes a whole number of periods across 64 pixels, so the left
    // and right edges match, as do the top and bottom.
    constexpr float turn = 6.2831853f / side;
    for (int32_t y = 0; y < p.h; ++y)
        for (int32_t x = 0; x < p.w; ++x) {
            const float blot = std::sin(turn * static_cast<float>(x)) * std::cos(turn * 2 * static_cast<float>(y)) +
                               0.5f * std::sin(turn * 3 * static_cast<float>(x + y));
            // The blot term stays within about -1.5 to 1.5, giving greys of roughly 187 to 253.
            const auto v = static_cast<uint8_t>(std::clamp(220.0f + 22.0f * blot, 0.0f, 255.0f));
            uint8_t* px = p.pixels + static_cast<ptrdiff_t>(y) * p.pitch + x * 4;
            px[0] = px[1] = px[2] = v;
            px[3] = 255;
        }
    img_unlock(img, 0);
    return img;
}

}  // namespace

void ttileobj::drawcover(float brightness) const {
    if (!mistimg) mistimg = makemist();
    if (!mistimg) return;
    // Mist colour is dimmed with the daylight: a channel of 200 at brightness 128 becomes 100.
    auto shade = [brightness](int32_t c) { return static_cast<int32_t>(static_cast<float>(c) * brightness / 255.0f); };
    gfx_colour(shade(mist[0]), shade(mist[1]), shade(mist[2]));
    gfx_scale(1, 1);
    gfx_image(mistimg, thecam().x + x, thecam().y + y, 0);
    const auto b = static_cast<int32_t>(brightness);
    // Colour is left at the brightness grey for whatever is drawn next.
    gfx_colour(b, b, b);
}

void ttileobj::draw(float size) {
    if (!tex || !tex->img) return;
    const float cx = thecam().x, cy = thecam().y, zoom = thecam().zoom;
    // Bit 0 of flips mirrors the tile sideways and bit 1 mirrors it upside down.
    gfx_scale(flips & 1 ? -1.0f : 1.0f, flips & 2 ? -1.0f : 1.0f);
    // When mirrored, the handle moves to the far edge at 64, so the flipped image still covers the
    // same tile square.
    img_handle(tex->img, flips & 1 ? 64.0f : 0.0f, flips & 2 ? 64.0f : 0.0f);
    gfx_image(tex->img, cx + x, cy + y, 0);
    float sx = (cx + x) * zoom, sy = (cy + y) * zoom;
    // Hover info is shown only when no hover panel is open and the pointer is inside the tile's
    // zoomed screen square.
    if ((game && game->hover->showing()) || !pointerin(sx, sy, size, size)) return;
    for (size_t k = 0; k < o.size(); ++k) o[k]->hoverinfo();
}
