// The item base: definitions, the kind table, copying and drawing into a cell.
#include "items/titem.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "creatures/tplayerobj.hpp"
#include "environment/tmsg.hpp"
#include "environment/tquickmsg.hpp"
#include "environment/tsnd.hpp"
#include "environment/tstatus.hpp"
#include "items/tcombination.hpp"
#include "items/thover.hpp"
#include "items/tinventory.hpp"
#include "items/twait.hpp"
#include "objects/tobj.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "support/timganim.hpp"
#include "support/timgbox.hpp"
#include "world/tgame.hpp"


namespace {

constexpr int32_t firstid = 1, lastid = 255;  // an inventory stores ids in one byte, 0 = empty
constexpr int32_t area = 64;                  // the picture's place inside a cell's frame
constexpr int32_t white = 16777215;

titemref makekind(const std::string& name) {
    for (const auto& kind : titem::kinds())
        if (kind.name == name) return kind.make();
    // Every other value is a plain material; so are the kinds whose classes are not built.
    return std::make_shared<titem>();
}

int32_t cornerwidth() { return box && box->corner ? box->corner->w : 0; }

// The reading of one "items" section: the definition its lines go to, and whether that
// definition is taken into the list when the next one starts.
class titemreader {
public:
    explicit titemreader(const tstreamref& stream) : s(stream) {}

    void line(const std::string& key, const std::string& value) {
        // Every picture line is a step of the loading bar, which counted them all.
        if (key == "file") loadingstep();
        if (key == "new") {
            finish();
            start(value);
        }
        if (!current) return;
        if (key == "id") {
            readid(value);
        } else if (key == "file") {
            current->img->loadimg(readtext(value), -1);
            const bool loaded = current->img->img != nullptr;
            current->fit(loaded ? current->img->img->w : 0, loaded ? current->img->img->h : 0, cornerwidth());
        } else if (key == "name") {
            current->name = readtext(value);
        } else if (key == "duration") {
            current->duration = readminutes(value);
        }
        if (current) current->initin(key, value);
    }

    // A definition joins the list only once all its lines are read and it has a usable id.
    void finish() {
        if (!current) return;
        if (current->id == 0) {
            defwarning(s, "items", "new", kindvalue, "the definition has no id; it is skipped");
        } else {
            titem::itemdefs().push_back(current);
        }
        current = nullptr;
    }

private:
    void start(const std::string& value) {
        kindvalue = value;
        current = makekind(lowercase(readtext(value)));
    }

    void readid(const std::string& value) {
        const int32_t v = readint(value);
        std::string problem;
        if (v < firstid || v > lastid) {
            problem = "an item id lies between 1 and 255";
        } else if (titem::find(v)) {
            problem = "an earlier item has this id";
        }
        if (problem.empty()) {
            current->id = v;
            return;
        }
        defwarning(s, "items", "id", value, problem + "; the definition is skipped");
        current = nullptr;
    }

    tstreamref s;
    titemref current;       // where the lines go; null before the first "new" and when skipped
    std::string kindvalue;  // its "new" value as written
};

}  // namespace

titem::titem() : img(std::make_shared<timganim2>()) {}
titem::~titem() = default;

std::vector<titemkind>& titem::kinds() {
    static std::vector<titemkind> list = [] {
        std::vector<titemkind> k = builtinitemkinds();
        for (auto& kind : k) {
            const titemref made = kind.make();
            const titem& proto = *made;
            kind.type = typeid(proto);
        }
        return k;
    }();
    return list;
}

void titem::addkind(const std::string& name, std::function<titemref()> make) {
    titemkind kind{lowercase(name), std::move(make)};
    const titemref made = kind.make();
    const titem& proto = *made;
    kind.type = typeid(proto);
    kinds().push_back(std::move(kind));
}

void titem::init(const tstreamref& s) {
    titemreader reader(s);
    readsection(s, "items", [&](const std::string& key, const std::string& value) { reader.line(key, value); });
    reader.finish();
}

int32_t titem::find(int32_t wanted) {
    const auto& d = itemdefs();
    for (size_t i = 0; i < d.size(); ++i)
        if (d[i]->id == wanted) return static_cast<int32_t>(i) + 1;
    return 0;
}

titemref titem::def(int32_t wanted) {
    const int32_t n = find(wanted);
    return n ? itemdefs()[static_cast<size_t>(n - 1)] : nullptr;
}

std::string titem::findname(int32_t wanted) {
    const titemref d = def(wanted);
    return d ? d->name : std::string();
}

titemref titem::newcopy(const titemref& def) {
    if (!def) return nullptr;
    titemref it = def->newinstance();
    it->copyfrom(def);
    return it;
}

void titem::fit(int32_t w, int32_t h, int32_t corner) {
    const int32_t s = std::max(w, h) / 2;
    if (s > area / 2) {
        hndlx = w / 2 - s;
        hndly = h / 2 - s;
        sc = static_cast<float>(area / 2) / static_cast<float>(s);
    } else {
        // Rounded down, also for the negative halves of small pictures.
        hndlx = static_cast<int32_t>(std::floor(static_cast<float>(w - area) / 2.0f));
        hndly = static_cast<int32_t>(std::floor(static_cast<float>(h - area) / 2.0f));
        sc = 1;
    }
    hndlx -= corner;
    hndly -= corner;
}

void titem::initin(const std::string&, const std::string&) {}

titemref titem::newinstance() const { return std::make_shared<titem>(); }

void titem::copyfrom(const titemref& def) {
    if (!def) return;
    if (def->img) img->copyfrom(*def->img);
    name = def->name;
    id = def->id;
    duration = def->duration;
    hndlx = def->hndlx;
    hndly = def->hndly;
    sc = def->sc;
}

void titem::destroy() { destroyed = 1; }
void titem::load(const tstreamref&) {}
void titem::save(const tstreamref&) {}
void titem::moveout() {}
// A plain thing does nothing by itself; the player hears where it does something.
void titem::use() {
    std::string places;
    for (const auto& w : tworldcombi::worldcombinations()) {
        if (w->item != id) continue;
        for (const int32_t b : w->building) {
            const std::string n = tobj::findname(b);
            if (n.empty() || places.find(n) != std::string::npos) continue;
            places += (places.empty() ? "" : ", ") + n;
        }
    }
    if (places.empty()) {
        showhint("msgnotusable", name);
    } else {
        showhint("msgusedat", name, places);
    }
}
void titem::updt() {}
void titem::afterwait() {}
void titem::cancelwait() {}

void titem::draw(float x, float y) { drawfitted(x, y, 1); }

void titem::drawfitted(float x, float y, int32_t lit) {
    img->updt();
    const timage& pic = img->img;
    if (!pic) return;
    // The picture is shared with the definition and every other copy: its own handle is put
    // back after drawing it into the cell.
    const float hx = pic->hx, hy = pic->hy;
    img_handle(pic, static_cast<float>(hndlx), static_cast<float>(hndly));
    gfx_scale(sc, sc);
    img->draw(x, y, lit);
    img_handle(pic, hx, hy);
    gfx_scale(1, 1);
}

void titem::startwait(int32_t ticks, const std::string& caption) {
    if (game && game->wait) game->wait->start(ticks, caption, shared_from_this());
}

bool titem::heldbyplayer() const {
    return !destroyed && player && player->inventory && player->inventory->holds(this);
}

std::vector<titemref> titem::othersheld() const {
    std::vector<titemref> out;
    if (!player || !player->inventory) return out;
    const tinventory& inv = *player->inventory;
    for (int32_t i = 0; i < inv.columns() * inv.rows(); ++i)
        if (const titemref it = inv.at(i); it && it.get() != this) out.push_back(it);
    return out;
}

void titem::play(tsmp& smp) {
    if (snd) snd->playsmp(smp, 1, 1);
}

void titem::quickmsg(const std::string& text, int32_t sound) {
    if (game && game->msg) game->msg->set(text, "", sound, 0, 0, 1);
}

void titem::hoverline(const std::string& text) {
    if (game && game->hover) game->hover->add(text, white);
}

void titem::hoverinfo() { hoverline(name); }
