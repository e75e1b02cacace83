// The save file: the world written in order, and read back into a new grid swapped in whole.
#include <cmath>
#include <cstdio>

#include "creatures/tmeter.hpp"
#include "creatures/tnpcobj.hpp"
#include "environment/tquickmsg.hpp"
#include "environment/tstatus.hpp"
#include "objects/temitterobj.hpp"
#include "objects/tobj.hpp"
#include "objects/ttreeobj.hpp"
#include "platform/platform.hpp"
#include "support/encodings.hpp"
#include "support/globals.hpp"
#include "support/texts.hpp"
#include "support/trnd.hpp"
#include "support/ttimer2.hpp"
#include "support/userfiles.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"
#include "world/train.hpp"

namespace {

// Every tile takes a record of ten bytes and the end byte of its object list.
constexpr int64_t tilebytes = 11;

// Everything a load replaces, held while the new world is read so that a file that does not
// read cleanly leaves the running game exactly as it was. The old castaway keeps its own
// needs, flags and states; the random generator the copies draw from is kept.
struct tkeptworld {
    std::vector<std::vector<ttileobj>> g;
    std::vector<tobjref> bucket;
    int32_t seed = 0, time = 0, days = 0, rescuetime = 0, msgcasted = 0;
    float rescue = 0;
    std::vector<int32_t> allmaterial;
    int32_t treecount = 0, treelimit = 0, npclimit = 0;
    std::vector<tnpcref> npcs;
    trnd generator;
};

// Where reading stopped, for the one line that says why a file was refused.
void refuse(const tstreamref& s, const char* where) {
    const std::string name = s->name().empty() ? std::string("the saved game") : s->name();
    std::fprintf(stderr, "sandreef: %s is damaged or was saved with other definitions (%s, byte %lld); it is not loaded\n",
                 name.c_str(), where, static_cast<long long>(s->pos()));
}

// The frame timer stands still while a save is written and goes on with its count after.
class tpausedtimer {
public:
    explicit tpausedtimer(int32_t pause) {
        if (!pause || !frametimer) return;
        ticks = frametimer->ticks();
        hz = frametimer->freq;
        frametimer->stop();
        stopped = true;
    }
    ~tpausedtimer() {
        if (!stopped) return;
        // The rate it ran at: a paused world draws at the waking rate even while asleep.
        frametimer = ttimer2::create(hz);
        frametimer->setticks(ticks);
    }
    tpausedtimer(const tpausedtimer&) = delete;
    tpausedtimer& operator=(const tpausedtimer&) = delete;

private:
    bool stopped = false;
    int32_t ticks = 0;
    float hz = 0;
};

}  // namespace

bool tgame::saveable() const {
    if (columns() < 1 || rows() < 1 || columns() > maxgrid || rows() > maxgrid) return false;
    auto fits = [](const ttileobj& t) {
        if (t.tex && t.tex->num > ttileobj::maxid) return false;
        for (const auto& o : t.o)
            if (o && !o->destroyed && (o->id < 0 || o->id > ttileobj::maxid)) return false;
        return true;
    };
    for (const auto& column : g)
        for (const auto& t : column)
            if (!fits(t)) return false;
    return fits(bucket);
}

int32_t tgame::save(const tstreamref& s, int32_t pause) {
    if (!s) return 0;
    // Ids, texture numbers and the grid have fixed limits in the file: a world beyond them
    // would be written in part, and that is no save at all.
    if (!saveable()) {
        std::fprintf(stderr, "sandreef: this world does not fit the save file (a grid of %d x %d, or an id over %d)\n",
                     columns(), rows(), ttileobj::maxid);
        return 0;
    }
    tpausedtimer paused(pause);
    s->writeint(seed);
    writevint(s, time);
    writevint(s, days);
    writevint(s, rescuetime);
    writevint(s, msgcasted);
    writevint(s, columns());
    writevint(s, rows());
    for (const auto& column : g)
        for (const auto& t : column) t.savetile(s);
    for (const auto& column : g)
        for (const auto& t : column) t.saveobj(s);
    bucket.saveobj(s);
    // The limits are what the island keeps to: with them a loaded island seeds and refills
    // as the saved one did.
    writevint(s, treelimit);
    writevint(s, npclimit);
    rain->save(s);
    thecam().save(s, 1);
    return 1;
}

bool tgame::readheader(const tstreamref& s) {
    seed = s->readint();
    time = readvint(s);
    days = readvint(s);
    rescuetime = readvint(s);
    msgcasted = readvint(s);
    const int32_t c = readvint(s), r = readvint(s);
    if (s->bad()) return false;
    if (time < 0 || time >= secondsperday || days < 0 || rescuetime < 0 || rescuetime >= secondsperday) {
        refuse(s, "the clock");
        return false;
    }
    // A grid the rest of the file cannot describe must not be allocated first.
    if (c < 1 || r < 1 || c > maxgrid || r > maxgrid ||
        int64_t{c} * r * tilebytes > s->size() - s->pos()) {
        refuse(s, "the grid size");
        return false;
    }
    setgridsize(c, r);
    return true;
}

bool tgame::readworld(const tstreamref& s, train& weather, tcam& camera) {
    if (!readheader(s)) return false;
    loadingreset("msgloading", columns());
    // The first tile that does not fit ends the reading: one line says where, not one a tile.
    for (int32_t i = 0; i < columns(); ++i)
        for (int32_t j = 0; j < rows(); ++j) {
            g[i][j].loadtile(s, i, j);
            if (s->bad()) {
                refuse(s, "the tiles");
                return false;
            }
        }
    for (int32_t i = 0; i < columns(); ++i) {
        loadingstep();
        for (int32_t j = 0; j < rows(); ++j) {
            g[i][j].loadobj(s, i, j);
            if (s->bad()) {
                refuse(s, "the objects of a tile");
                return false;
            }
        }
    }
    bucket.loadobj(s, 0, 0);
    if (s->bad()) {
        refuse(s, "the castaway and the animals");
        return false;
    }
    const int32_t trees = readvint(s), animals = readvint(s);
    // No island holds more trees than tiles; refilling towards a damaged animal limit would
    // breed animals without end.
    const int64_t tiles = int64_t{columns()} * rows();
    if (trees < 0 || trees > tiles || animals < 0 || animals > static_cast<int32_t>(std::sqrt(static_cast<double>(tiles)))) {
        refuse(s, "the tree and animal limits");
        return false;
    }
    treelimit = trees;
    npclimit = animals;
    weather.load(s);
    camera.load(s, 1);
    if (s->bad() || s->pos() != s->size()) {
        refuse(s, s->bad() ? "the rain and the camera" : "bytes after the end");
        return false;
    }
    return true;
}

int32_t tgame::load(const tstreamref& s) {
    if (!s) return 0;
    s->seek(0);
    tkeptworld kept;
    kept.g = std::move(g);
    kept.bucket = std::move(bucket.o);
    kept.seed = seed, kept.time = time, kept.days = days;
    kept.rescuetime = rescuetime, kept.msgcasted = msgcasted, kept.rescue = rescue;
    kept.allmaterial = std::move(allmaterial);
    kept.treecount = treecount, kept.treelimit = treelimit, kept.npclimit = npclimit;
    kept.npcs = std::move(npcs);
    if (rnd) kept.generator = *rnd;
    g.clear();
    bucket.o.clear();
    allmaterial.clear();
    rescue = 0;
    treecount = 0;
    npcs.clear();
    train weather;
    tcam camera;
    if (!readworld(s, weather, camera)) {
        // The new objects go with the new grid; the kept world comes back as it was.
        g = std::move(kept.g);
        bucket.o = std::move(kept.bucket);
        seed = kept.seed, time = kept.time, days = kept.days;
        rescuetime = kept.rescuetime, msgcasted = kept.msgcasted, rescue = kept.rescue;
        allmaterial = std::move(kept.allmaterial);
        treecount = kept.treecount, treelimit = kept.treelimit, npclimit = kept.npclimit;
        npcs = std::move(kept.npcs);
        if (rnd) *rnd = kept.generator;
        return 0;
    }
    kept = tkeptworld();
    startloaded(weather, camera);
    return 1;
}

void tgame::startloaded(const train& weather, const tcam& camera) {
    tickrate = awakerate;
    killsoundleavemusic();
    // Nothing of the old world's actions may reach into the new one: a drag, an open chest
    // or a wait would hand items to objects that are gone.
    resetactions();
    // Smoke is not saved; the old puffs went with the old bucket.
    particles = 0;
    player = nullptr;
    wildfires.clear();  // the loaded ones sign up again as they start
    night = 0;
    dodestroy = 0;
    dodestroybucket = 0;
    ttileobj::makemap();
    for (auto& column : g)
        for (auto& t : column)
            for (size_t k = 0; k < t.o.size(); ++k) t.o[k]->reinit();
    for (size_t k = 0; k < bucket.o.size(); ++k) bucket.o[k]->reinit();
    rain->usethunder = weather.usethunder;
    rain->time = weather.time;
    rain->dir = weather.dir;
    rain->resume();
    if (cam) {
        cam->zoom = camera.zoom;
        cam->zoom1 = camera.zoom1;
        cam->follow = camera.follow;
        cam->x = camera.x;
        cam->y = camera.y;
        cam->updt();
    }
    setcmax();
    daylight();
}

int32_t tgame::savefile(const std::string& path, int32_t pause, bool keepbackup) {
    tstreamref mem = tstream::frommemory(std::string());
    if (!save(mem, pause)) return 0;
    if (keepbackup && file_type(path) == 1) {
        // The last good save is kept before anything replaces it.
        const tstreamref old = file_read(path);
        if (!old || !file_writesafe(path + ".bak", old->bytes())) return 0;
    }
    return file_writesafe(path, mem->bytes()) ? 1 : 0;
}

int32_t tgame::loadfile(const std::string& path) {
    const tstreamref s = file_read(path);
    if (!s) return 0;
    const int32_t ok = load(s);
    file_close(s);
    return ok;
}

std::string tgame::autosavename(int32_t day) {
    return "auto" + padleft(std::to_string(day), "0", 4) + ".gam";
}

void tgame::autosave() {
    // The day before yesterday goes only once today's file is written, so a failing save
    // never leaves the player with fewer saves than before.
    if (!savefile(userfile(autosavename(days), true), 0)) {
        showquickmsg("msggamenotsaved");
        return;
    }
    std::string old = userfile(autosavename(days - 2));
    if (file_type(old) == 1) file_delete(old);
    showquickmsg("msggameautosaved");
}
