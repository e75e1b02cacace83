// Irrigation: placing sluices and channels, the flow of water through them, sound and drawing.
#include "objects/tirrigationobj.hpp"

#include <algorithm>

#include "objects/tobjtools.hpp"
#include "objects/triverobj.hpp"
#include "support/codes.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "support/trnd.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"


namespace {

// Every live irrigation object on the tile gets `active` = 1; true when it held one.
bool water(ttileobj& t) {
    bool any = false;
    for (const auto& o : t.o) {
        auto* i = dynamic_cast<tirrigationobj*>(o.get());
        // A destroyed piece is skipped, so a removed channel stops carrying water on the next
        // recompute.
        if (!i || i->destroyed) continue;
        i->active = 1;
        any = true;
    }
    return any;
}

}  // namespace

tirrigationobj::tirrigationobj() { sortorder = 1; }
tirrigationobj::~tirrigationobj() = default;

// Filters tobj::defs() in file order; copyfrom takes entry 0 as the river piece and entry 1 as the
// channel.
std::vector<std::shared_ptr<tirrigationobj>> tirrigationobj::irrigationdefs() {
    std::vector<std::shared_ptr<tirrigationobj>> list;
    for (const auto& d : tobj::defs())
        if (auto i = std::dynamic_pointer_cast<tirrigationobj>(d)) list.push_back(i);
    return list;
}

void tirrigationobj::initin(const std::string& key, const std::string& value) {
    if (key == "file") {
        loadstrip(tex, value, false);
    } else if (key == "framer") {
        // Cells after the loop (the dry bed) stay out of it.
        tex.frames = std::max(1, tex.frames + readint(value));
        tex.setspeed(tex.speed);
    } else if (key == "sound") {
        readsound(value, cls().sound, 1);
    }
}

tobjref tirrigationobj::newinstance() const { return std::make_shared<tirrigationobj>(); }

int32_t tirrigationobj::placeable(int32_t tx, int32_t ty) {
    // Outside the grid, or with no world, nothing is placeable.
    if (!game || !game->ingrid(tx, ty)) return 0;
    const ttileobj& t = game->g[static_cast<size_t>(tx)][static_cast<size_t>(ty)];
    // Unlike the base rule, there is no water-depth test; only a shared biome bit is needed.
    if (!t.tex || (t.tex->biomes & allowedbiomes) == 0) return 0;
    bool standing = false, straight = false;
    // Destroyed objects are ignored, so a tile holding only destroyed ones counts as empty.
    for (const auto& o : t.o) {
        if (o->destroyed) continue;
        const auto* r = dynamic_cast<const triverobj*>(o.get());
        if (!r) return 0;
        standing = true;
        straight = straight || r->direction == 0;
    }
    // For example, a tile whose only river piece has direction 2 gives 0, while an empty tile
    // gives 1.
    return !standing || straight ? 1 : 0;
}

// Only id, name and animation change; every other field copied from the built definition stays.
void tirrigationobj::become(const tirrigationobj& def) {
    id = def.id;
    name = def.name;
    tex.copyfrom(def.tex);
}

void tirrigationobj::copyfrom(const tobjref& def, ttileobj& tile, int32_t tx, int32_t ty,
                              int32_t noreinit) {
    if (auto d = std::dynamic_pointer_cast<tirrigationobj>(def)) tex.copyfrom(d->tex);
    if (rnd) {
        if (tex.frames > 0) tex.frame = static_cast<float>(rnd->rndint(tex.frames));
        // A random start frame and a random mirror, only when a random source exists.
        flips = rnd->rndint(2) ? 1 : -1;
    }
    // The base appends this object to the tile, so updateflow below already sees it.
    tobj::copyfrom(def, tile, tx, ty, noreinit);
    // When loading, the saved id, rot and active stand, and the network is not recomputed here.
    if (noreinit) return;
    const auto defs = irrigationdefs();
    const triverobj* river = nullptr;
    for (const auto& o : tile.o)
        if (!river && !o->destroyed) river = dynamic_cast<const triverobj*>(o.get());
    if (river) {
        if (!defs.empty()) become(*defs[0]);
        // Turns the sluice across its river: river rot 0 gives 90, 90 gives 0, 180 gives 90, 270
        // gives 0.
        rot = (river->rot + 90) % 180;
    } else if (defs.size() > 1) {
        become(*defs[1]);
    }
    updateflow();
}

void tirrigationobj::destroy() {
    if (destroyed) return;
    // The base sets destroyed first, so the recompute skips this piece.
    tobj::destroy();
    updateflow();
}

void tirrigationobj::updateflow() {
    if (!game) return;
    std::vector<ttileobj*> queue;
    for (auto& column : game->g) {
        for (auto& t : column) {
            t.queued = 0;
            for (const auto& o : t.o) {
                auto* i = dynamic_cast<tirrigationobj*>(o.get());
                if (!i || i->destroyed) continue;
                // Sources are found by the id obj_sluice, not by position in irrigationdefs().
                if (i->id == obj_sluice) {
                    i->active = 1;
                    // A tile is queued once, even with several sluices on it.
                    if (!t.queued) queue.push_back(&t);
                    t.queued = 1;
                } else {
                    i->active = 0;
                    i->showdry();
                }
            }
        }
    }
    // Breadth first: the queue grows while it is walked, and a tile joins it at most once.
    constexpr int32_t dc[] = {-1, 1, 0, 0}, dr[] = {0, 0, -1, 1};
    // An index is used rather than iterators, because push_back may reallocate while the queue is
    // walked.
    for (size_t k = 0; k < queue.size(); ++k) {
        const int32_t c = queue[k]->ox, r = queue[k]->oy;
        for (int32_t n = 0; n < 4; ++n) {
            const int32_t nc = c + dc[n], nr = r + dr[n];
            if (!game->ingrid(nc, nr)) continue;
            ttileobj& t = game->g[static_cast<size_t>(nc)][static_cast<size_t>(nr)];
            // water() also marks the neighbour's pieces active. A tile without live irrigation is
            // not queued and can be tested again from another side.
            if (t.queued || !water(t)) continue;
            t.queued = 1;
            queue.push_back(&t);
        }
    }
    tgame::deque(queue);
}

void tirrigationobj::load(const tstreamref& s) {
    tobj::load(s);
    // A null stream reads as 0: dry and unrotated.
    const int32_t b = s ? s->readbyte() : 0;
    // A byte above 7 marks the stream bad but is still decoded.
    if (s && b > 7) s->setbad();  // rot / 90 is 0 to 3
    active = b & 1;
    // For example, byte 5 gives active 1 and rot 180.
    rot = (b >> 1) * 90;
    if (!active) showdry();
}

void tirrigationobj::save(const tstreamref& s) {
    tobj::save(s);
    // For example, active with rot 270 writes 7. Only rot 0, 90, 180 or 270 round-trips.
    if (s) s->writebyte((active & 1) + 2 * (rot / 90));
}

void tirrigationobj::preupds() {
    // Resets the nearest distance before the per-object upds lower it, and postupds then uses the
    // result; the three must run in that order.
    if (game) game->nearestirrigation = tgame::farthest;
}

void tirrigationobj::upds() {
    if (active && game)
        game->nearestirrigation = std::min(game->nearestirrigation, static_cast<float>(playerdistance(*this)));
}

void tirrigationobj::postupds() {
    if (game) waterhum(cls().sound, game->nearestirrigation);
}

void tirrigationobj::draw() {
    if (!game) return;
    // Only a watered piece animates, so a dry one stays on its dry cell.
    if (active) tex.updt();
    const auto grey = std::clamp(static_cast<int32_t>(game->brightness), 0, 255);
    gfx_colour(grey, grey, grey);
    gfx_transform(static_cast<float>(rot) + game->rot, static_cast<float>(flips), 1);
    gfx_image(tex.img, screenx(*this), screeny(*this), static_cast<int32_t>(tex.frame));
    gfx_transform(0, 1, 1);
}
