// The object base: definitions, the factory, placement, copying and destruction.
#include "objects/tobj.hpp"

#include <cmath>

#include "objects/tobjdefs.hpp"
#include "support/globals.hpp"
#include "support/pngfont.hpp"
#include "support/reader.hpp"
#include "world/tgame.hpp"
#include "world/ttileobj.hpp"


tobj::tobj() = default;
tobj::~tobj() = default;

std::vector<tobjkind>& tobj::kinds() {
    static std::vector<tobjkind> list = [] {
        std::vector<tobjkind> k = builtinobjkinds();
        for (auto& kind : k) {
            const tobjref made = kind.make();
            const tobj& proto = *made;
            kind.type = typeid(proto);
        }
        return k;
    }();
    return list;
}

void tobj::addkind(const std::string& name, std::function<tobjref()> make) {
    tobjkind kind{lowercase(name), std::move(make)};
    const tobjref made = kind.make();
    const tobj& proto = *made;
    kind.type = typeid(proto);
    kinds().push_back(std::move(kind));
}

bool tobj::iskind(const tobj& o, const std::string& kindname) {
    for (const auto& kind : kinds())
        if (kind.name == kindname) return kind.type == std::type_index(typeid(o));
    return false;
}

namespace {

tobjref makekind(const std::string& name) {
    for (const auto& kind : tobj::kinds())
        if (kind.name == name) return kind.make();
    return nullptr;
}

}  // namespace

void tobj::init(const tstreamref& s) {
    // Lines after a "new" of a kind this build does not know belong to that unknown
    // definition; they must not fall through to the definition before it. Lines before the
    // first "new" have no definition at all.
    tobjref current;
    reading = s;
    readsection(s, "objects", [&](const std::string& key, const std::string& value) {
        if (key == "defaultbiomes") {
            objdefs().defaultbiomes = binmask(value);
        } else if (key == "defaultwaterlevel") {
            objdefs().defaultwaterlevel = readint(value);
        } else if (key == "new") {
            current = makekind(lowercase(readtext(value)));
            if (current) {
                current->allowedbiomes = objdefs().defaultbiomes;
                current->waterlevel = objdefs().defaultwaterlevel;
                defs().push_back(current);
            }
        } else if (current) {
            if (key == "id") current->id = readint(value);
            else if (key == "name") current->name = readtext(value);
            else if (key == "sortorder") current->sortorder = readint(value);
            else if (key == "allowedbiomes") current->allowedbiomes = binmask(value);
            else if (key == "waterlevel") current->waterlevel = readint(value);
            else if (key == "rescue") current->rescue = readfloat(value);
        }
        if (current) current->initin(key, value);
    });
    reading = nullptr;
}

int32_t tobj::find(int32_t id) {
    const auto& d = defs();
    for (size_t i = 0; i < d.size(); ++i)
        if (d[i]->id == id) return static_cast<int32_t>(i) + 1;
    return 0;
}

tobjref tobj::def(int32_t id) {
    const int32_t n = find(id);
    return n ? defs()[static_cast<size_t>(n - 1)] : nullptr;
}

std::string tobj::findname(int32_t id) {
    const tobjref d = def(id);
    return d ? d->name : std::string();
}

tobjref tobj::newcopy(const tobjref& def, ttileobj& tile, int32_t ox, int32_t oy,
                      int32_t noreinit) {
    if (!def) return nullptr;
    tobjref o = def->newinstance();
    o->copyfrom(def, tile, ox, oy, noreinit);
    return o;
}

void tobj::initin(const std::string&, const std::string&) {}

tobjref tobj::newinstance() const { return std::make_shared<tobj>(); }

int32_t tobj::placeable(int32_t tx, int32_t ty) {
    if (!game || !game->ingrid(tx, ty)) return 0;
    return tobj::refusal(tx, ty) == 0 ? 1 : 0;
}

// A river on the tile refuses everything; so does any other object, which already covers the
// river for this test (kinds that relax the second rule keep the first).
int32_t tobj::refusal(int32_t tx, int32_t ty) const {
    if (!game || !game->ingrid(tx, ty)) return 0;
    const ttileobj& tile = game->g[tx][ty];
    if (!tile.o.empty()) return refusedtaken;
    if (!tile.tex || (tile.tex->biomes & allowedbiomes) == 0) return refusedground;
    const int32_t s = waterlevel < 0 ? -1 : 1;
    return tile.tex->water * s <= waterlevel ? 0 : refusedwater;
}

void tobj::copyfrom(const tobjref& def, ttileobj& tile, int32_t tx, int32_t ty,
                    int32_t noreinit) {
    if (def) {
        name = def->name;
        id = def->id;
        sortorder = def->sortorder;
        allowedbiomes = def->allowedbiomes;
        waterlevel = def->waterlevel;
        cantoggle = def->cantoggle;
        rescue = def->rescue;
    }
    if (game) game->rescue += rescue;
    ox = tx;
    oy = ty;
    x = tile.x + static_cast<float>(game ? game->tilecenterx : 0);
    y = tile.y + static_cast<float>(game ? game->tilecentery : 0);
    tile.o.push_back(shared_from_this());
    if (!noreinit) reinit();
}

void tobj::reinit() {}

void tobj::destroy() {
    // Several things may end an object in one tick (a bonfire burning out takes its light,
    // then every object of its tile); its rescue value goes once.
    if (destroyed) return;
    destroyed = 1;
    if (game) {
        game->dodestroy = 1;
        game->rescue -= rescue;
    }
}

void tobj::load(const tstreamref& s) {
    x = s->readfloat();
    y = s->readfloat();
    if (game) game->gridpos(x, y, ox, oy);
}

void tobj::save(const tstreamref& s) {
    s->writefloat(x);
    s->writefloat(y);
}

int32_t tobj::toggle(const tobjref&) { return 0; }
void tobj::updkey() {}
void tobj::updtkey() {}
void tobj::updt() {}
void tobj::upds() {}
void tobj::draw() {}
void tobj::hoverinfo() {}

void tobj::drawtileinfo(int32_t& ty) {
    drawtext(name, 10, static_cast<float>(ty));
    ty += textheight;
}
