// Trees: growth from a sapling, fruit, seedlings nearby, old age and the fall, sway and shadow.
#include "objects/ttreeobj.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

#include "creatures/tplayerobj.hpp"
#include "environment/tmsg.hpp"
#include "environment/tstatus.hpp"
#include "environment/twind.hpp"
#include "items/tinventory.hpp"
#include "items/titem.hpp"
#include "items/titemseed.hpp"
#include "objects/tobjtools.hpp"
#include "support/encodings.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "support/texts.hpp"
#include "support/trnd.hpp"
#include "support/tsinf.hpp"
#include "support/ttimer2.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"


namespace {

constexpr float ticksperday = tgame::ticksperday;
constexpr float dayspertick = 1.0f / ticksperday;
constexpr float infinite = std::numeric_limits<float>::infinity();
constexpr float fallstart = 0.01f;   // fall speed right after the tree lets go
constexpr float fallgain = 0.04f;    // added to the fall speed every tick
constexpr int32_t fruitframe = 1;    // the picture's frame with fruit

// Growth between two seedings. Without seedings (or with an age that leaves no adult life)
// the tree seeds once, when it grows up. No seeding comes sooner than a tick of growth after
// the last, so a huge "seeds" cannot make a tree seed on every tick or stall generation.
float seedinterval(int32_t maxage, int32_t seeds) {
    if (seeds <= 0 || maxage <= 1) return infinite;
    return std::max(dayspertick, static_cast<float>(maxage - 1) / static_cast<float>(seeds));
}

trnd& generator() {
    static trnd fallback(0);
    return rnd ? *rnd : fallback;
}

// A quick message with one of the menu sounds (0 for no luck, 1 for a find).
void say(const std::string& text, int32_t sound) {
    if (game && game->msg) game->msg->set(text, "", sound, 0, 0, 1);
}

// One step of a seedling's offset: 1 or 2 tiles either way.
int32_t seedstep(trnd& r) {
    const int32_t sign = r.rndint(2) ? -1 : 1;
    return sign * (1 + r.rndint(2));
}

}  // namespace

ttreeobj::ttreeobj() { sortorder = 6; }
ttreeobj::~ttreeobj() = default;

namespace {

using ttreekey = void (*)(ttreeobj& t, const std::string& value);

void readpicture(ttreeobj& t, const std::string& value) {
    loadingstep();  // one step of the loading display per file
    t.img = std::make_shared<timganim2>();
    t.img->loadimg(readtext(value), -1);
    t.cantoggle = t.frames() > 1 ? 1 : 0;
}

void readcentre(ttreeobj& t, const std::string& value) {
    std::string a, b;
    readpair(value, a, b);
    if (t.img && t.img->img)
        img_handle(t.img->img, readfloat(a) * static_cast<float>(t.img->img->w),
                   readfloat(b) * static_cast<float>(t.img->img->h));
}

// Days to grow up; none or fewer means the sapling is grown after one tick.
void readgrowthrate(ttreeobj& t, const std::string& value) {
    const float days = readfloat(value);
    t.growthrate = days > 0 && std::isfinite(days) ? dayspertick / days : 1.0f;
}

void readmaxage(ttreeobj& t, const std::string& value) {
    t.maxage = readint(value);
    t.seedage = seedinterval(t.maxage, ttreeobj::cls().seeds);
}

// The keys of a tree definition, and the class-wide ones any tree definition may set.
const std::map<std::string, ttreekey>& treekeys() {
    static const std::map<std::string, ttreekey> keys = {
        {"timbersound", [](ttreeobj&, const std::string& v) { readsound(v, ttreeobj::cls().timbersound, 0); }},
        {"soundradius", [](ttreeobj&, const std::string& v) { ttreeobj::cls().soundradius = readint(v); }},
        {"seeds", [](ttreeobj&, const std::string& v) { ttreeobj::cls().seeds = readint(v); }},
        {"findseed", [](ttreeobj&, const std::string& v) { ttreeobj::cls().seeditem = readint(v); }},
        {"msgsmallplant", [](ttreeobj&, const std::string& v) { ttreeobj::cls().msgsmallplant = readtext(v); }},
        {"msgfinditem", [](ttreeobj&, const std::string& v) { ttreeobj::cls().msgfinditem = readtext(v); }},
        {"msgnofinditem", [](ttreeobj&, const std::string& v) { ttreeobj::cls().msgnofinditem = readtext(v); }},
        {"file", readpicture},
        {"center", readcentre},
        {"probability", [](ttreeobj& t, const std::string& v) { t.probability = readint(v); }},
        {"growthrate", readgrowthrate},
        {"maxage", readmaxage},
        {"itemfind", [](ttreeobj& t, const std::string& v) { readintlist(v, t.finditem); }},
        {"itemchopped", [](ttreeobj& t, const std::string& v) { t.chopitem = readint(v); }},
        {"itemfruit", [](ttreeobj& t, const std::string& v) { t.fruititem = readint(v); }},
        {"thirst", [](ttreeobj& t, const std::string& v) { t.thirst = readint(v); }},
    };
    return keys;
}

}  // namespace

void ttreeobj::initin(const std::string& key, const std::string& value) {
    if (key == "new") {
        auto self = std::static_pointer_cast<ttreeobj>(weak_from_this().lock());
        if (self) treedefs().push_back(self);
        return;
    }
    const auto it = treekeys().find(key);
    if (it != treekeys().end()) it->second(*this, value);
}

tobjref ttreeobj::newinstance() const { return std::make_shared<ttreeobj>(); }

int32_t ttreeobj::frames() const { return img && img->img ? img->img->frames : 0; }

void ttreeobj::copyfrom(const tobjref& def, ttileobj& tile, int32_t tx, int32_t ty,
                        int32_t noreinit) {
    if (game) ++game->treecount;
    if (auto d = std::dynamic_pointer_cast<ttreeobj>(def)) {
        img = d->img;
        probability = d->probability;
        growthrate = d->growthrate;
        maxage = d->maxage;
        seedage = d->seedage;
        finditem = d->finditem;
        chopitem = d->chopitem;
        fruititem = d->fruititem;
        thirst = d->thirst;
    }
    // Drawn all the same, so that generation's later draws keep their order.
    generator().rndint(2);
    flips = tilemirror(tx, ty);
    tobj::copyfrom(def, tile, tx, ty, noreinit);
}

void ttreeobj::catchup() {
    if (nextseed >= growth) return;
    // A tree that seeds once has had its seeding; counting infinite steps would give NaN.
    if (!std::isfinite(seedage)) {
        nextseed = infinite;
        return;
    }
    // The seedings a tree of this age has had, counted at once rather than stepped through.
    const double behind = std::ceil((static_cast<double>(growth) - nextseed) / seedage);
    nextseed = static_cast<float>(nextseed + behind * seedage);
    if (nextseed < growth) nextseed += seedage;
}

void ttreeobj::destroy() {
    if (chopped != 0 || destroyed) return;  // already falling or gone
    int32_t pc = 0, pr = 0;
    if (game && game->playertile(pc, pr) && snd && settings.soundson) {
        const int32_t d = std::abs(ox - pc) + std::abs(oy - pr);
        if (d < cls().soundradius)
            snd->playsmp(cls().timbersound, 1.0f, 1.0f - static_cast<float>(d) / static_cast<float>(cls().soundradius));
    }
    chopped = fallstart;
}

void ttreeobj::fall() {
    chopped += fallgain;
    rot += (rot < 0 ? -1.0f : 1.0f) * chopped;
    if (rot < 90 && rot > -90) return;
    tobj::destroy();
    if (game) --game->treecount;
}

void ttreeobj::seed() {
    nextseed += seedage;
    trnd& r = generator();
    active = frames() > 1 && r.rndint(2) ? 1 : 0;
    if (!game || game->treecount >= game->treelimit || game->columns() == 0 || game->rows() == 0) return;
    const int32_t dx = seedstep(r), dy = seedstep(r);
    const int32_t tx = std::clamp(ox + dx, 0, game->columns() - 1);
    const int32_t ty = std::clamp(oy + dy, 0, game->rows() - 1);
    if (placeable(tx, ty)) tobj::newcopy(shared_from_this(), game->g[tx][ty], tx, ty, 0);
}

void ttreeobj::updt() {
    if (destroyed) return;  // fallen; waits for the clean-up
    if (chopped != 0) {
        fall();
        return;
    }
    if (growth < 1) {
        growth += growthrate;
        return;
    }
    growth += dayspertick;
    if (growth >= nextseed) {
        seed();
    } else if (growth > static_cast<float>(maxage)) {
        destroy();
    }
}

void ttreeobj::nightupd() {
    const auto& defs = treedefs();
    if (defs.empty() || !game || game->columns() == 0 || game->rows() == 0) return;
    trnd& r = generator();
    const std::shared_ptr<ttreeobj>& def = defs[static_cast<size_t>(r.rndint(static_cast<int32_t>(defs.size())))];
    int32_t c = r.rndint(game->columns());
    const int32_t row = r.rndint(game->rows());
    const int32_t step = c < game->columns() / 2 ? 1 : -1;
    for (; c >= 0 && c < game->columns(); c += step) {
        if (!def->placeable(c, row)) continue;
        tobj::newcopy(def, game->g[c][row], c, row, 0);
        return;
    }
}

int32_t ttreeobj::harvest(const tobjref& user) {
    if (!game || !game->ingrid(ox, oy)) return 0;
    const std::shared_ptr<ttreeobj> tree = game->g[ox][oy].findtree();
    if (!tree) return 0;
    const bool isplayer = user && player && user.get() == player.get();
    if (tree->growth < 1) {
        if (isplayer) say(cls().msgsmallplant, 0);
        return 0;
    }
    int32_t found = 0;
    const bool fruit = tree->active != 0;
    if (fruit) {
        found = tree->fruititem;
        if (!isplayer) {
            tree->active = 0;
            return found;  // an animal ate the fruit
        }
    } else if (!isplayer) {
        return 0;
    } else {
        trnd& r = generator();
        for (size_t k = tree->finditem.size() / 2; k-- > 0 && !found;)
            if (r.rndint(100) < tree->finditem[2 * k + 1]) found = tree->finditem[2 * k];
    }
    if (!found && cls().seeditem) found = cls().seeditem;  // a seedling of this tree
    // Full hands leave the fruit on the tree.
    if (found && !player->handsfree()) return 0;
    if (fruit) tree->active = 0;
    if (!found) {
        say(cls().msgnofinditem, 0);
        return 0;
    }
    const auto given = player->inventory->add(found);
    // A seed remembers the tree it came from, so that it grows into the same kind.
    if (auto seed = std::dynamic_pointer_cast<titemseed>(given)) seed->treeid = tobj::find(tree->id) - 1;
    say(replaceall(cls().msgfinditem, "@1", titem::findname(found)), 1);
    return found;
}

void ttreeobj::load(const tstreamref& s) {
    tobj::load(s);
    const int32_t flags = s ? s->readbyte() : 0;
    active = flags & 1;
    chopped = flags & 2 ? fallstart : 0;
    nextseed = readf24(s);
    growth = readf24(s);
    // A tree that never ages or draws at a NaN size is damage (a tree that seeds once
    // waits for an infinite next seeding).
    if (!std::isfinite(growth) || growth < 0 || std::isnan(nextseed) || flags > 3) s->setbad();
}

void ttreeobj::save(const tstreamref& s) {
    tobj::save(s);
    if (!s) return;
    s->writebyte(active + (chopped > 0 ? 2 : 0));
    writef24(s, nextseed);
    writef24(s, growth);
}

void ttreeobj::draw() {
    if (!game || destroyed) return;
    const float sx = thecam().x + x, sy = thecam().y + y;
    const float size = std::min(1.0f, growth);
    const auto fl = static_cast<float>(flips);
    if (chopped == 0) {
        // Neighbouring trees sway out of step, all leaning with the wind.
        const int64_t t = frametimer ? frametimer->ticks() : 0;
        const int64_t phase = (8 * (t + 2 * (int64_t{ox} + oy))) % 360;
        const float wind = game->wind ? game->wind->wind : 0.0f;
        rot = (sintab ? 4.0f * sintab->dsin(static_cast<float>(phase)) : 0.0f) + wind;
    }
    const float f = 1.0f - std::abs(rot) / 90.0f;
    const int32_t frame = active ? fruitframe : 0;
    const timage pic = img ? img->img : nullptr;
    gfx_colour(0, 0, 0);
    gfx_alpha(f * game->shadowalpha);
    gfx_transform(rot + f * game->shadowrot, fl * size, size * (f * game->shadowlen + 1 - f));
    gfx_image(pic, sx, sy, frame);
    const int32_t light = game->ingrid(ox, oy) ? game->g[ox][oy].light : 0;
    const auto grey = std::clamp(static_cast<int32_t>(game->brightness + static_cast<float>(light)), 0, 255);
    gfx_colour(grey, grey, grey);
    gfx_alpha(chopped != 0 ? f : 1.0f);
    gfx_transform(rot, fl * size, size);
    gfx_image(pic, sx, sy, frame);
    gfx_alpha(1);
    gfx_transform(0, 1, 1);
}
