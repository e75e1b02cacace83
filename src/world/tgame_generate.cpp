// Island generation: matching tile corners, land rising to the centre, then the objects.
#include <algorithm>
#include <cmath>

#include "creatures/tnpcobj.hpp"
#include "creatures/tplayerobj.hpp"
#include "environment/tstatus.hpp"
#include "items/tinventory.hpp"
#include "items/titembuilding.hpp"
#include "objects/temitterobj.hpp"
#include "objects/tobj.hpp"
#include "objects/triverobj.hpp"
#include "objects/ttreeobj.hpp"
#include "support/codes.hpp"
#include "support/globals.hpp"
#include "support/trnd.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"
#include "world/train.hpp"

namespace {

float safediv(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

trnd& generator() {
    static trnd fallback(0);
    return rnd ? *rnd : fallback;
}

}  // namespace

int32_t tgame::checktile(int32_t t, int32_t i, int32_t j) {
    const auto& texs = ttiletex::list();
    if (t < 0 || t >= static_cast<int32_t>(texs.size()) || i < 1 || j < 1 || !ingrid(i, j)) return 4;
    const auto& link = texs[static_cast<size_t>(t)]->link;
    const ttileobj& l = g[i - 1][j];
    const ttileobj& u = g[i][j - 1];
    if (!l.tex || !u.tex) return 4;
    // The left tile's top-left/top-right point, its bottom point, and the upper tile's
    // bottom point, as that tile shows them.
    int32_t ltop = l.tex->link[l.flips & 3];
    int32_t lbottom = l.tex->link[(l.flips + 2) & 3];
    int32_t ubottom = u.tex->link[(u.flips + 2) & 3];
    int32_t fits[4];
    int32_t count = 0;
    for (int32_t k = 0; k < 4; ++k)
        if (link[k ^ 1] == ltop && link[k ^ 3] == lbottom && link[k] == ubottom) fits[count++] = k;
    if (count == 0) return 4;
    return fits[generator().rndint(count)];
}

void tgame::geni(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t& besttex,
                 int32_t& bestbits) {
    const auto& texs = ttiletex::list();
    const auto ntex = static_cast<int32_t>(texs.size());
    if (ntex == 0) return;
    trnd& r = generator();
    int32_t cx = x0 + (x1 - x0) / 2, cy = y0 + (y1 - y0) / 2;
    auto hx = static_cast<float>((x1 - x0) / 2), hy = static_cast<float>((y1 - y0) / 2);
    for (int32_t i = x0; i < x1; ++i) {
        loadingstep();
        for (int32_t j = y0; j < y1; ++j) {
            float a = safediv(static_cast<float>(i - cx), hx);
            float b = safediv(static_cast<float>(j - cy), hy);
            float v = std::max(0.0f, 1.0f - std::sqrt(a * a + b * b));
            int32_t n = r.rndint(static_cast<int32_t>(v * static_cast<float>(ntex))) / 12;
            int32_t o = r.rndint(4);
            int32_t c = 0;
            for (int32_t k = 0; k < ntex; ++k) {
                int32_t fit = checktile(k, i, j);
                if (fit >= 4) continue;
                c = k;
                o = fit;
                if (n == 0) break;
                --n;
            }
            if (texs[static_cast<size_t>(c)]->biomes > bestbits) {
                bestbits = texs[static_cast<size_t>(c)]->biomes;
                besttex = c;
            }
            ttileobj& t = g[i][j];
            t.tex = texs[static_cast<size_t>(c)];
            t.flips = o;
        }
    }
}

void tgame::findtileinrad(const std::shared_ptr<tobj>& o, int32_t radius, int32_t& c, int32_t& r) {
    trnd& gen = generator();
    int32_t base = o ? o->ox : 0;
    c = std::clamp(base + gen.rndint(2 * radius) - radius, 0, std::max(0, columns() - 1));
    base = o ? o->oy : 0;
    r = std::clamp(base + gen.rndint(2 * radius) - radius, 0, std::max(0, rows() - 1));
}

void tgame::generate() {
    trnd& r = generator();
    r.rndseed(static_cast<int32_t>(r.seed));
    seed = static_cast<int32_t>(r.seed);
    tickrate = awakerate;
    killsoundleavemusic();
    // Every island begins at the same morning hour: "you wake up on a beach" is true.
    time = morning;
    daylight();
    days = 1;
    rescue = 0;
    rescuetime = 0;
    msgcasted = 0;
    rain->reset();
    resetactions();
    titembuilding::fillmenu(*buildmenu);
    allmaterial.clear();
    wildfires.clear();
    player = nullptr;
    bucket.o.clear();
    // The smoke went with the bucket.
    particles = 0;
    // The old island's trees go with their tiles below; a count left over from them would
    // raise the new island's tree limit.
    treecount = 0;
    treelimit = 0;
    npcs.clear();
    npclimit = 0;
    for (auto& column : g)
        for (auto& tile : column) {
            tile.o.clear();
            tile.light = 0;
            tile.warmth = 0;
        }
    loadingreset("msggenerate", columns());
    if (columns() == 0 || rows() == 0 || ttiletex::list().empty()) {
        dodestroy = 0;
        return;
    }
    const ttiletexref& sea = ttiletex::list()[0];
    for (int32_t i = 0; i < columns(); ++i) {
        g[i][0].tex = sea;
        g[i][0].flips = r.rndint(4);
    }
    for (int32_t j = 1; j < rows(); ++j) {
        g[0][j].tex = sea;
        g[0][j].flips = r.rndint(4);
    }
    int32_t besttex = 0, bestbits = 0;
    geni(1, 1, columns(), rows(), besttex, bestbits);
    placerivers(besttex);
    placescattered();
    placetrees();
    placeanimals();
    // The castaway first, then the wreck beside it: neither draws from the generator for
    // the wreck, so the island's draws keep their order.
    placeplayer();
    placestart();
    // Seeding may bring the island back to its first number of trees, never beyond.
    treelimit = treecount;
    ttileobj::makemap();
    if (cam) cam->follow = worldplayer();
    dodestroy = 0;
    dodestroybucket = 0;
}

void tgame::placerivers(int32_t besttex) {
    loadingreset("msggeneratewater", 1);
    tobjref source = tobj::def(obj_riversource);
    std::vector<triverpiece> pieces;
    for (const auto& def : triverobj::riverdefs()) pieces.push_back({def, def->direction});
    trnd& r = generator();
    // The border row shows texture 0 and geni only ever reports a texture it laid, so the
    // search always ends.
    int32_t c = 0, row = 0;
    do {
        c = r.rndint(columns());
        row = r.rndint(rows());
    } while (!g[c][row].tex || g[c][row].tex->num != besttex);
    // The rivers still run when the source's own kind is missing from the build, and the
    // source and its heads are drawn without river definitions, so the draws after this
    // stage stay in their order.
    if (source) tobj::newcopy(source, g[c][row], c, row, 0);
    riverwalk(c, row, pieces, pieces.empty() ? 0 : pieces.front().def->waterlevel,
              [this](const tobjref& def, int32_t pc, int32_t pr, int32_t rot) {
                  const tobjref piece = tobj::newcopy(def, g[pc][pr], pc, pr, 0);
                  if (auto river = std::dynamic_pointer_cast<triverobj>(piece)) river->rot = rot;
              });
    loadingstep();
}

namespace {

// One tile in direction d: 0 up, 1 right, 2 down, 3 left.
constexpr int32_t stepc[4] = {0, 1, 0, -1};
constexpr int32_t stepr[4] = {-1, 0, 1, 0};

}  // namespace

void tgame::riverwalk(int32_t sc, int32_t sr, const std::vector<triverpiece>& pieces,
                      int32_t waterlevel, const triverplace& place) {
    if (columns() == 0 || rows() == 0) return;
    trnd& r = generator();
    const int32_t lastc = columns() - 1, lastr = rows() - 1;
    auto clampc = [&](int32_t v) { return std::clamp(v, 0, lastc); };
    auto clampr = [&](int32_t v) { return std::clamp(v, 0, lastr); };
    std::vector<int32_t> heads{r.rndint(4)};
    for (int32_t i = 1, n = r.rndint(4); i <= n; ++i) heads.push_back((heads[0] + i) % 4);
    // Without pieces there is nothing to lay, not even a mouth; the heads were drawn all the
    // same.
    if (pieces.empty()) return;
    const triverpiece& mouth = pieces.back();
    for (int32_t d : heads) {
        int32_t s = 0;
        // A source on the border would look past the grid: the course starts at the edge.
        int32_t c = clampc(sc + stepc[d]), row = clampr(sr + stepr[d]);
        auto ended = [&] {
            const ttileobj& t = g[c][row];
            return (t.tex && t.tex->water >= waterlevel) || c == 0 || row == 0 || c == lastc || row == lastr;
        };
        // Turning never goes twice the same way without turning back, so the course cannot
        // circle; the cap only guards against definitions that make no sense.
        for (int64_t steps = 0; !ended() && steps < int64_t(columns()) * rows(); ++steps) {
            std::vector<const triverpiece*> cand;
            for (size_t k = 0; k + 1 < pieces.size(); ++k) {
                int32_t turn = pieces[k].turn;
                if (turn >= -1 && turn <= 1 && (s == 0 || turn != s)) cand.push_back(&pieces[k]);
            }
            const auto n = static_cast<int32_t>(cand.size());
            if (n == 0) break;
            int32_t drawn = r.rndint(n);
            const triverpiece* pick = cand[static_cast<size_t>(drawn)];
            for (int32_t k = 1; k <= n; ++k) {
                const triverpiece* p = cand[static_cast<size_t>((drawn + k) % n)];
                int32_t nd = (d + p->turn + 4) % 4;
                if (g[clampc(c + stepc[nd])][clampr(row + stepr[nd])].o.empty()) {
                    pick = p;
                    break;
                }
            }
            place(pick->def, c, row, d * 90);
            s += pick->turn;
            d = (d + pick->turn + 4) % 4;
            c = clampc(c + stepc[d]);
            row = clampr(row + stepr[d]);
        }
        place(mouth.def, c, row, d * 90);
    }
}

void tgame::placescattered() {
    tobjref def = tobj::def(obj_scattered);
    if (!def) return;
    trnd& r = generator();
    auto k = static_cast<int32_t>(std::sqrt(static_cast<double>(columns()) * rows())) >> 3;
    int32_t budget = 1000;
    while (k > 0 && budget > 0) {
        int32_t c = r.rndint(columns());
        int32_t row = r.rndint(rows());
        if (def->placeable(c, row)) {
            tobj::newcopy(def, g[c][row], c, row, 0);
            --k;
        } else {
            --budget;
        }
    }
}

void tgame::placeanimals() {
    loadingreset("msggenerateanimals", 1);
    const auto& defs = tnpcobj::npcdefs();
    const auto count = static_cast<int32_t>(
        static_cast<float>(static_cast<int32_t>(std::sqrt(static_cast<double>(columns()) * rows())) >> 2) *
        settings.animalfactor);
    trnd& r = generator();
    for (int32_t k = 0; k < count && !defs.empty(); ++k) {
        const tnpcref& def = defs[static_cast<size_t>(r.rndint(static_cast<int32_t>(defs.size())))];
        // After 1000 misses the animal takes the last tile drawn: the island keeps its number.
        int32_t c = 0, row = 0;
        for (int32_t tries = 0; tries < 1000; ++tries) {
            c = r.rndint(columns());
            row = r.rndint(rows());
            if (def->placeable(c, row)) break;
        }
        auto a = std::static_pointer_cast<tnpcobj>(tobj::newcopy(def, bucket, c, row, 0));
        a->set(c, row);
        a->growth = r.rndfloat(def->maxage);
        ++npclimit;
    }
    loadingstep();
}

// The wreck lies in the plain shallows (texture 1) nearest the castaway, so the game opens
// with both on one screen; an island without a castaway gets it on the first such tile.
void tgame::placestart() {
    tobjref def = tobj::def(obj_start);
    if (!def) return;
    auto shallows = [&](int32_t i, int32_t j) { return ingrid(i, j) && g[i][j].tex && g[i][j].tex->num == 1; };
    int32_t c = 0, r = 0;
    const tobjref p = worldplayer();
    bool found = p && nearesttile(c = p->ox, r = p->oy, shallows);
    for (int32_t i = 0; i < columns() && !found; ++i)
        for (int32_t j = 0; j < rows() && !found; ++j)
            if (shallows(i, j)) {
                c = i;
                r = j;
                found = true;
            }
    if (found) tobj::newcopy(def, g[c][r], c, r, 0);
}

void tgame::placetrees() {
    const auto& defs = ttreeobj::treedefs();
    loadingreset("msggeneratetrees", columns());
    trnd& r = generator();
    for (int32_t i = 0; i < columns(); ++i) {
        loadingstep();
        for (int32_t j = 0; j < rows(); ++j) {
            // Later kinds are tried first; the first that takes the tile stands on it.
            for (size_t k = defs.size(); k-- > 0;) {
                const std::shared_ptr<ttreeobj>& def = defs[k];
                const float x = r.rndfloat(100.0f);
                if (x >= static_cast<float>(def->probability) * settings.treefactor || !def->placeable(i, j))
                    continue;
                auto tree = std::static_pointer_cast<ttreeobj>(tobj::newcopy(def, g[i][j], i, j, 0));
                tree->growth = r.rndfloat(static_cast<float>(def->maxage));
                if (tree->growth >= 1 && tree->frames() > 1 && r.rndint(3) == 0) tree->active = 1;
                tree->catchup();
                break;
            }
        }
    }
}

// Tiles of the largest piece of land (passable, not all water, joined side by side), indexed
// column * rows + row: the islets of a lagoon are not where a castaway should wake.
std::vector<char> tgame::mainland() const {
    constexpr int32_t water = 3;
    const int32_t cols = columns(), rs = rows();
    auto land = [&](int32_t x, int32_t y) {
        const ttileobj& t = g[x][y];
        return t.tex && !t.impassable && (t.tex->biomes & ~water) != 0;
    };
    std::vector<int32_t> piece(size_t(cols) * rs, -1);
    std::vector<int32_t> sizes;
    std::vector<std::pair<int32_t, int32_t>> todo;
    for (int32_t x = 0; x < cols; ++x)
        for (int32_t y = 0; y < rs; ++y) {
            if (piece[size_t(x) * rs + y] >= 0 || !land(x, y)) continue;
            const int32_t id = int32_t(sizes.size());
            sizes.push_back(0);
            piece[size_t(x) * rs + y] = id;
            todo.push_back({x, y});
            while (!todo.empty()) {
                const auto [i, j] = todo.back();
                todo.pop_back();
                ++sizes[id];
                const std::pair<int32_t, int32_t> sides[] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
                for (const auto& [a, b] : sides) {
                    if (a < 0 || b < 0 || a >= cols || b >= rs) continue;
                    if (piece[size_t(a) * rs + b] >= 0 || !land(a, b)) continue;
                    piece[size_t(a) * rs + b] = id;
                    todo.push_back({a, b});
                }
            }
        }
    const int32_t largest = int32_t(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
    std::vector<char> out(piece.size(), 0);
    for (size_t k = 0; k < piece.size(); ++k) out[k] = !sizes.empty() && piece[k] == largest;
    return out;
}

bool tgame::findbeach(int32_t& c, int32_t& r) {
    constexpr int32_t beach = 4, water = 3;  // biome bits: the beach; the sea and the shallows
    trnd& gen = generator();
    const std::vector<char> land = mainland();
    bool islet = false, wet = false;  // a dry beach off the main land; a passable beach tile
    int32_t isletc = 0, isletr = 0, wetc = 0, wetr = 0;
    for (int32_t attempt = 0; attempt < 1000; ++attempt) {
        int32_t x = gen.rndint(columns());
        int32_t y = gen.rndint(rows());
        // Walking towards the middle meets the coast from the sea side. The middle is
        // columns / 2 as a real number: the middle column of an odd width walks right.
        const int32_t step = 2 * x < columns() ? 1 : -1;
        for (; x >= 0 && x < columns(); x += step) {
            const ttileobj& t = g[x][y];
            if (!t.tex || !(t.tex->biomes & beach) || t.impassable) continue;
            if (!(t.tex->biomes & water) && land[size_t(x) * rows() + y]) {
                c = x;
                r = y;
                return true;
            }
            if (!(t.tex->biomes & water) && !islet) {
                islet = true;
                isletc = x;
                isletr = y;
            }
            if (!wet) {
                wet = true;
                wetc = x;
                wetr = y;
            }
        }
    }
    if (!islet && !wet) return false;
    c = islet ? isletc : wetc;
    r = islet ? isletr : wetr;
    return true;
}

bool tgame::nearesttile(int32_t& c, int32_t& r, const std::function<bool(int32_t, int32_t)>& wanted) const {
    // Rings of growing distance around (c, r), until no ring can hold a nearer tile.
    int64_t best = -1;
    int32_t bc = 0, br = 0;
    const int32_t reach = std::max(columns(), rows());
    for (int32_t d = 0; d <= reach && (best < 0 || int64_t(d) * d <= best); ++d)
        for (int32_t i = c - d; i <= c + d; ++i)
            for (int32_t j = r - d; j <= r + d; ++j) {
                if (i != c - d && i != c + d && j != r - d && j != r + d) continue;
                const int64_t dist = int64_t(i - c) * (i - c) + int64_t(j - r) * (j - r);
                if ((best >= 0 && dist >= best) || !wanted(i, j)) continue;
                best = dist;
                bc = i;
                br = j;
            }
    if (best < 0) return false;
    c = bc;
    r = br;
    return true;
}

// The castaway wakes on a beach found from random tiles; without any reachable beach the
// world has no castaway.
void tgame::placeplayer() {
    tobjref def = tobj::def(obj_player);
    if (!def || columns() == 0 || rows() == 0) return;
    int32_t c = 0, r = 0;
    if (!findbeach(c, r)) return;
    const tobjref o = tobj::newcopy(def, bucket, c, r, 0);
    if (auto p = std::dynamic_pointer_cast<tplayerobj>(o)) p->set(c, r);
}
