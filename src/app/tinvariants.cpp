// What must hold of a running world at any day change, checked from scratch.
#include "app/tinvariants.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>

#include "creatures/tmeter.hpp"
#include "creatures/tnpcobj.hpp"
#include "creatures/tplayerobj.hpp"
#include "environment/twind.hpp"
#include "items/tinventory.hpp"
#include "items/titem.hpp"
#include "items/tmeth.hpp"
#include "objects/tbonfireobj.hpp"
#include "objects/tchestobj.hpp"
#include "objects/tconstructionobj.hpp"
#include "objects/temitterobj.hpp"
#include "objects/tirrigationobj.hpp"
#include "objects/tlightobj.hpp"
#include "objects/tobj.hpp"
#include "objects/ttentobj.hpp"
#include "objects/ttreehouseobj.hpp"
#include "objects/ttreeobj.hpp"
#include "platform/stream.hpp"
#include "support/codes.hpp"
#include "support/globals.hpp"
#include "world/tgame.hpp"

namespace {

constexpr size_t enough = 20;  // reports of one kind at most: the first tell the story

std::string where(int32_t c, int32_t r) { return std::to_string(c) + "," + std::to_string(r); }

std::string named(const tobj& o) { return "\"" + o.name + "\" (id " + std::to_string(o.id) + ")"; }

// Once the shared list holds 20 lines, every later report from any check is dropped, so the checks
// that run first in check() take precedence.
void say(std::vector<std::string>& out, const std::string& line) {
    if (out.size() < enough) out.push_back(line);
}

// Calls fn for every object on the grid's tiles with its tile, destroyed ones included.
template <typename F>
void everyobject(F fn) {
    // The grid is indexed [column][row], as stamps() reads it; null entries in a tile's list are
    // skipped, and destroyed objects are still passed, so each caller decides whether to filter
    // them.
    for (const auto& column : game->g)
        for (const auto& t : column)
            for (const auto& o : t.o)
                if (o) fn(t, *o);
}

// A stamp as the world lays it, onto a grid of expected values.
void stamp(std::vector<std::vector<int32_t>>& grid, int32_t c, int32_t r, int32_t radius, int32_t strength) {
    // The square runs from -(radius-1) to radius-1 on each axis, so radius 1 stamps only the
    // centre and radius 0 or less stamps nothing, which also avoids dividing by zero. Example with
    // radius 3, strength 90: the centre gets 90, a side neighbour (dist 1) gets 60, a diagonal
    // (dist 1.414) gets 47, a tile two away gets 30 and the corner (dist 2.83) gets 5.
    for (int32_t dx = -(radius - 1); dx <= radius - 1; ++dx)
        for (int32_t dy = -(radius - 1); dy <= radius - 1; ++dy) {
            // Near the edge the stamp is clipped, not wrapped.
            if (!game->ingrid(c + dx, r + dy)) continue;
            const double dist = std::sqrt(static_cast<double>(dx * dx + dy * dy));
            // The cast truncates toward zero, and stamps() compares tiles exactly, so this formula
            // has to give the same integers as the stored values. Corner cells farther than the
            // radius give a negative d and are skipped.
            const auto d = static_cast<int32_t>((radius - dist) * strength / radius);
            if (d > 0) grid[static_cast<size_t>(c + dx)][static_cast<size_t>(r + dy)] += d;
        }
}

}  // namespace

// The nine checks run in a fixed order on one list, so earlier ones fill the 20-line cap first.
// With no game the list is simply empty. roundtrip() is not part of this run.
std::vector<std::string> tinvariants::check() {
    std::vector<std::string> out;
    if (!game) return out;
    places(out);
    counts(out);
    materials(out);
    stamps(out);
    rescue(out);
    meters(out);
    scratch(out);
    water(out);
    chests(out);
    return out;
}

void tinvariants::roundtrip(std::vector<std::string>& out) {
    if (!game) return;
    // The first save goes to an empty memory stream, and its bytes become the reference for the
    // comparison.
    const tstreamref first = tstream::frommemory(std::string());
    if (!game->save(first, 0)) {
        say(out, "the world could not be saved");
        return;
    }
    const std::vector<uint8_t> bytes = first->bytes();
    // Only a load result of exactly 1 counts as accepted.
    if (game->load(tstream::frommemory(bytes)) != 1) {
        say(out, "the world's own save of " + std::to_string(bytes.size()) + " bytes is refused on loading");
        return;
    }
    const tstreamref second = tstream::frommemory(std::string());
    game->save(second, 0);
    const std::vector<uint8_t> again = second->bytes();
    if (again == bytes) return;
    // Comparing both full ranges also copes with different lengths: if one save is a prefix of the
    // other, the reported byte is the shorter length, e.g. 100 matching bytes then 4 more gives
    // byte 100.
    const auto diff = std::mismatch(bytes.begin(), bytes.end(), again.begin(), again.end());
    say(out, "saving the loaded world gives other bytes: " + std::to_string(again.size()) + " instead of " +
                 std::to_string(bytes.size()) + ", the first difference at byte " +
                 std::to_string(diff.first - bytes.begin()));
}

// Every object lies in the list of the tile it names, inside the grid, at a finite place
// that maps back to that tile; the castaway and the animals stand on the grid too.
void tinvariants::places(std::vector<std::string>& out) {
    // A NaN or infinite x or y is reported with the place given and returns false, so the caller
    // skips the grid mapping for that object.
    auto finite = [&](const tobj& o, const std::string& at) {
        if (std::isfinite(o.x) && std::isfinite(o.y)) return true;
        say(out, named(o) + " on " + at + " stands at a position that is not a number");
        return false;
    };
    everyobject([&](const ttileobj& t, const tobj& o) {
        if (o.destroyed) return;
        // When the object names another tile, the mismatch is reported and the position is not
        // checked further.
        if (o.ox != t.ox || o.oy != t.oy) {
            say(out, named(o) + " lies on tile " + where(t.ox, t.oy) + " but names tile " + where(o.ox, o.oy));
            return;
        }
        if (!finite(o, where(t.ox, t.oy))) return;
        int32_t c = 0, r = 0;
        // The position must map back to the tile the object lies on, not just to some tile inside
        // the grid.
        game->gridpos(o.x, o.y, c, r);
        if (c != t.ox || r != t.oy)
            say(out, named(o) + " lies on tile " + where(t.ox, t.oy) + " but its position maps to " + where(c, r));
    });
    // Bucket objects lie on no tile: all of them need a finite position, but only the castaway
    // (matched by pointer) and tnpcobj animals must also name a tile inside the grid.
    for (const auto& o : game->bucket.o) {
        if (!o || o->destroyed || !finite(*o, "the bucket")) continue;
        const bool walker = o.get() == player.get() || std::dynamic_pointer_cast<tnpcobj>(o);
        if (walker && !game->ingrid(o->ox, o->oy))
            say(out, named(*o) + " stands off the grid at " + where(o->ox, o->oy));
    }
    if (player && !std::isfinite(player->rot)) say(out, "the castaway faces an angle that is not a number");
    for (const auto& a : game->npcs)
        if (a && !std::isfinite(a->grot)) say(out, named(*a) + " heads at an angle that is not a number");
    // Unlike the pass above, this one does not skip destroyed trees, so a destroyed tree with a
    // NaN angle or growth is still reported.
    everyobject([&](const ttileobj& t, const tobj& o) {
        const auto* tree = dynamic_cast<const ttreeobj*>(&o);
        if (tree && !(std::isfinite(tree->rot) && std::isfinite(tree->growth)))
            say(out, named(o) + " on " + where(t.ox, t.oy) + " has an angle or growth that is not a number");
    });
    if (game->wind && !std::isfinite(game->wind->wind)) say(out, "the wind is not a number");
}

// The tree count includes falling trees (until their clean-up); the animal list holds the
// animals of the bucket.
void tinvariants::counts(std::vector<std::string>& out) {
    int32_t trees = 0;
    // The bool adds 1 only for a tree that is not destroyed and found on a tile.
    everyobject([&](const ttileobj&, const tobj& o) { trees += !o.destroyed && dynamic_cast<const ttreeobj*>(&o); });
    if (trees != game->treecount)
        say(out, "the tree count is " + std::to_string(game->treecount) + ", the grid holds " + std::to_string(trees));
    int32_t animals = 0, living = 0;
    for (const auto& o : game->bucket.o) {
        const auto a = std::dynamic_pointer_cast<tnpcobj>(o);
        if (!a || a->destroyed) continue;
        ++animals;
        living += a->living();
    }
    int32_t listed = 0;
    // The lists are compared only by count: a null or destroyed entry in npcs is not counted, and
    // which animals are listed is not matched.
    for (const auto& a : game->npcs) listed += a && !a->destroyed;
    if (listed != animals)
        say(out, "the animal list holds " + std::to_string(listed) + ", the bucket " + std::to_string(animals));
    if (tnpcobj::livingcount() != living)
        say(out, "the living animal count is " + std::to_string(tnpcobj::livingcount()) + ", the bucket holds " +
                     std::to_string(living) + " living");
}

// The world's outstanding materials are exactly what the standing sites still lack.
void tinvariants::materials(std::vector<std::string>& out) {
    // Each site's material is a flat list of pairs, whose first element goes through titem::find;
    // find returning 0 skips the pair, otherwise the key is n-1. A trailing unpaired element is
    // ignored.
    std::map<int32_t, int32_t> sites;
    everyobject([&](const ttileobj&, const tobj& o) {
        const auto* site = dynamic_cast<const tconstructionobj*>(&o);
        if (!site || site->destroyed) return;
        for (size_t k = 0; k + 1 < site->material.size(); k += 2) {
            const int32_t n = titem::find(site->material[k]);
            if (n) sites[n - 1] += site->material[k + 1];
        }
    });
    std::map<int32_t, int32_t> world;
    const auto& m = game->allmaterial;
    for (size_t k = 0; k + 1 < m.size(); k += 2) {
        // A duplicate key is reported, yet still summed, so the comparison below runs on the
        // totals.
        if (world.count(m[k])) say(out, "the outstanding materials list item key " + std::to_string(m[k]) + " twice");
        world[m[k]] += m[k + 1];
    }
    // Zero totals are dropped only from the sites' side, so an outstanding entry such as 4:0 makes
    // the two maps differ.
    for (auto it = sites.begin(); it != sites.end();) it = it->second == 0 ? sites.erase(it) : std::next(it);
    if (world != sites) {
        std::string w, s;
        for (const auto& [k, v] : world) w += " " + std::to_string(k) + ":" + std::to_string(v);
        for (const auto& [k, v] : sites) s += " " + std::to_string(k) + ":" + std::to_string(v);
        // Each map is printed as key:count pairs, e.g. "{ 3:5 7:2 }".
        say(out, "the outstanding materials are{" + w + " } but the sites lack{" + s + " }");
    }
}

// Light comes from burning lights (the castaway's torch light among them), warmth from lit
// bonfires, tents and occupied tree houses.
void tinvariants::stamps(std::vector<std::string>& out) {
    const auto columns = static_cast<size_t>(game->columns()), rows = static_cast<size_t>(game->rows());
    std::vector<std::vector<int32_t>> light(columns, std::vector<int32_t>(rows)), warmth = light;
    // The first matching type wins. Lights stamp light and bonfires stamp warmth, both only while
    // active and over their radius. A tent adds its class warmth to its own tile alone, whether
    // active or not; a tree house does the same only while active.
    auto add = [&](const tobj& o) {
        if (o.destroyed) return;
        if (const auto* l = dynamic_cast<const tlightobj*>(&o)) {
            if (l->active) stamp(light, l->ox, l->oy, l->radius, l->light);
        } else if (const auto* b = dynamic_cast<const tbonfireobj*>(&o)) {
            if (b->active) stamp(warmth, b->ox, b->oy, b->radius, b->warmth);
        } else if (dynamic_cast<const ttentobj*>(&o)) {
            if (game->ingrid(o.ox, o.oy)) warmth[static_cast<size_t>(o.ox)][static_cast<size_t>(o.oy)] += ttentobj::cls().warmth;
        } else if (const auto* h = dynamic_cast<const ttreehouseobj*>(&o)) {
            if (h->active && game->ingrid(o.ox, o.oy))
                warmth[static_cast<size_t>(o.ox)][static_cast<size_t>(o.oy)] += ttreehouseobj::cls().warmth;
        }
    };
    everyobject([&](const ttileobj&, const tobj& o) { add(o); });
    // Bucket objects are stamped too, by the tile they name.
    for (const auto& o : game->bucket.o)
        if (o) add(*o);
    for (size_t c = 0; c < columns; ++c)
        for (size_t r = 0; r < rows; ++r) {
            const ttileobj& t = game->g[c][r];
            if (t.light != light[c][r])
                say(out, "tile " + where(t.ox, t.oy) + " has light " + std::to_string(t.light) + ", its lights give " +
                             std::to_string(light[c][r]));
            if (t.warmth != warmth[c][r])
                say(out, "tile " + where(t.ox, t.oy) + " has warmth " + std::to_string(t.warmth) + ", its fires and shelters give " +
                             std::to_string(warmth[c][r]));
        }
}

// The rescue total is what stands, a bonfire only while it burns.
void tinvariants::rescue(std::vector<std::string>& out) {
    // Every standing object adds its rescue value whatever its active flag, except an unlit
    // bonfire, which adds nothing.
    double total = 0;
    auto add = [&](const tobj& o) {
        if (o.destroyed) return;
        if (const auto* b = dynamic_cast<const tbonfireobj*>(&o); b && !b->active) return;
        total += o.rescue;
    };
    everyobject([&](const ttileobj&, const tobj& o) { add(o); });
    for (const auto& o : game->bucket.o)
        if (o) add(*o);
    // The tolerance is absolute, so 12.0004 against 12 passes; a stored total that is NaN or
    // infinite is always reported.
    if (!std::isfinite(game->rescue) || std::fabs(game->rescue - total) > 1e-3)
        say(out, "the rescue total is " + std::to_string(game->rescue) + ", what stands gives " + std::to_string(total));
}

// Needs within their ranges (warmth follows the place and has none); every meter finite.
void tinvariants::meters(std::vector<std::string>& out) {
    // The labels are indexed by the meter number i, 0 to 4.
    static const char* const names[] = {"health", "thirst", "hunger", "warmth", "sleep"};
    if (!player) return;
    for (int32_t i = 0; i < 5; ++i) {
        const tmeter& m = player->meter(i);
        // A meter that is not a number gets no range check; otherwise the bounds mi..ma are
        // inclusive, and the meter at tplayerobj::mwarmth is never range-checked.
        if (!std::isfinite(m.pos) || !std::isfinite(m.modifier)) {
            say(out, std::string("the castaway's ") + names[i] + " is not a number");
        } else if (i != tplayerobj::mwarmth && (m.pos < m.mi || m.pos > m.ma)) {
            say(out, std::string("the castaway's ") + names[i] + " is " + std::to_string(m.pos) + ", outside " +
                         std::to_string(m.mi) + ".." + std::to_string(m.ma));
        }
    }
}

// A finished path search leaves nothing behind on the tiles.
void tinvariants::scratch(std::vector<std::string>& out) {
    // Any of the four fields left nonzero counts, though the message shows only queued.
    for (const auto& column : game->g)
        for (const auto& t : column)
            if (t.queued || t.steps || t.dist != 0 || t.cost != 0)
                say(out, "tile " + where(t.ox, t.oy) + " keeps path search marks (queued " + std::to_string(t.queued) + ")");
}

// Water stands exactly where a chain of irrigation pieces, tile to tile along rows and
// columns, reaches back to a sluice: walked afresh here, on marks of its own.
void tinvariants::water(std::vector<std::string>& out) {
    const auto columns = static_cast<size_t>(game->columns()), rows = static_cast<size_t>(game->rows());
    // With sluice set, only a piece whose id is obj_sluice counts; without it, any irrigation
    // piece that is not destroyed counts, sluices included.
    auto piece = [](const ttileobj& t, bool sluice) {
        for (const auto& o : t.o)
            if (dynamic_cast<const tirrigationobj*>(o.get()) && !o->destroyed && (!sluice || o->id == obj_sluice)) return true;
        return false;
    };
    std::vector<std::vector<char>> wet(columns, std::vector<char>(rows, 0));
    std::vector<const ttileobj*> queue;
    // Every sluice tile seeds the walk and is wet from the start.
    for (const auto& column : game->g)
        for (const auto& t : column)
            if (piece(t, true)) {
                wet[static_cast<size_t>(t.ox)][static_cast<size_t>(t.oy)] = 1;
                queue.push_back(&t);
            }
    // The vector works as a queue with k as its head; indexing rather than iterators keeps
    // push_back inside the loop valid. The pointers into game->g stay valid because the grid is
    // not resized here.
    for (size_t k = 0; k < queue.size(); ++k) {
        const int32_t c = queue[k]->ox, r = queue[k]->oy;
        // Only the four side neighbours count, so pieces that touch only diagonally stay dry.
        for (const auto& [nc, nr] : {std::pair{c - 1, r}, std::pair{c + 1, r}, std::pair{c, r - 1}, std::pair{c, r + 1}}) {
            // The wet mark doubles as the visited mark, so each tile is queued at most once.
            if (!game->ingrid(nc, nr) || wet[static_cast<size_t>(nc)][static_cast<size_t>(nr)]) continue;
            const ttileobj& t = game->g[static_cast<size_t>(nc)][static_cast<size_t>(nr)];
            if (!piece(t, false)) continue;
            wet[static_cast<size_t>(nc)][static_cast<size_t>(nr)] = 1;
            queue.push_back(&t);
        }
    }
    // Every irrigation piece that is not destroyed must have active equal to its tile's wet mark,
    // sluices included. Example: a pipe at 5,5 next to a sluice at 4,5 must be active, while one
    // at 6,6 must not.
    everyobject([&](const ttileobj& t, const tobj& o) {
        if (!dynamic_cast<const tirrigationobj*>(&o) || o.destroyed) return;
        const int32_t should = wet[static_cast<size_t>(t.ox)][static_cast<size_t>(t.oy)];
        if (o.active != should)
            say(out, named(o) + " on tile " + where(t.ox, t.oy) + (o.active ? " carries water no sluice feeds" : " is dry though a sluice reaches it"));
    });
}

// Only the world's `interact` chest is open, and only while the chest mode is on the stack;
// no chest keeps a broken item.
void tinvariants::chests(std::vector<std::string>& out) {
    const bool mode = game->meth && game->meth->has(chestmodedraw());
    // An open chest must be active, not destroyed, and have the chest mode on the meth stack.
    if (game->interact && (!game->interact->active || game->interact->destroyed || !mode))
        say(out, "the open chest " + named(*game->interact) + " is closed, gone or has no chest mode");
    if (!game->interact && mode) say(out, "the chest mode is on the stack without an open chest");
    everyobject([&](const ttileobj& t, const tobj& o) {
        const auto* chest = dynamic_cast<const tinventoryobj*>(&o);
        if (!chest) return;
        // Chests are matched by address; chests in the bucket are not visited.
        if (o.active && game->interact.get() != &o) say(out, named(o) + " on tile " + where(t.ox, t.oy) + " is open but not the open chest");
        for (const auto& column : chest->inventory->g)
            for (const auto& it : column)
                if (it && it->destroyed) say(out, named(o) + " on tile " + where(t.ox, t.oy) + " keeps a broken " + it->name);
    });
}
