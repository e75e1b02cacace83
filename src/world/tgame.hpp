// The world: tile grid, clock, daylight, weather and the objects that run the game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "items/tinventory.hpp"
#include "platform/platform.hpp"
#include "platform/stream.hpp"
#include "support/gameclock.hpp"
#include "world/ttileobj.hpp"

class tobj;
class twind;
class train;
class tmsg;
class tquickmsg;
class twait;
class tmeth;
class tinventory;
class thover;
class timganim2;
class tsmp;
class tnpcalive;
class tnpcobj;
class tcam;
class tfireobj;

// World-level globals.
extern int32_t cmaxx, cmaxy;          // canvas size in world units

// A river piece for generation: its definition and the turn it makes (-1, 0, +1 quarter
// turns). The last piece of a list is the river mouth.
struct triverpiece {
    std::shared_ptr<tobj> def;
    int32_t turn = 0;
};
// Puts a river piece of the given definition on a tile, turned by rot degrees.
using triverplace = std::function<void(const std::shared_ptr<tobj>& def, int32_t c, int32_t r, int32_t rot)>;

// One tile of a path by its grid position. A path lists the tiles goal first, start last.
struct tpathstep {
    int32_t ox = 0, oy = 0;
    bool operator==(const tpathstep&) const = default;
};
using tpath = std::vector<tpathstep>;

class tgame {
public:
    tgame();
    virtual ~tgame();

    // The drag between inventories in progress. First, so it outlives the inventories that
    // end it as they go.
    tdrag drag;
    int32_t seed = 0;                          // seed of the island
    std::vector<std::vector<ttileobj>> g;      // the grid: g[column][row]
    ttileobj bucket;                           // objects not bound to a tile (player, animals)
    int32_t dodestroy = 0;                     // an object was destroyed: clean up after the tick
    int32_t dodestroybucket = 0;               // only bucket objects no list holds died (smoke)
    float szx = 0, szy = 0;                    // grid step between columns, between rows
    float ofsy = 0, ofsx = 0;                  // shear: y shift per column, x shift per row
    float ofssxz = 0, ofssyz = 0;              // inverse projection factors
    float rot = 0;                             // grid rotation in degrees
    int32_t tilediagonalx = 0, tilediagonaly = 0;
    int32_t tilecenterx = 0, tilecentery = 0;  // tile origin to tile centre, rotated
    // The clock, in the units the definition readers share: a tick is five seconds of the
    // day, so a game day is 17280 ticks.
    static constexpr int32_t secondsperday = gameclock::secondsperday, secondspertick = gameclock::secondspertick;
    static constexpr int32_t ticksperday = gameclock::ticksperday;
    static constexpr int32_t morning = 21600;  // the hour every island begins at
    int32_t time = morning;                    // seconds since midnight
    int32_t night = 0;                         // 1 in the update in which a day began
    int32_t days = 0;                          // completed days
    // The clock as ticks since the first day began.
    int64_t ticks() const { return int64_t{days} * ticksperday + time / secondspertick; }
    float shadowrot = 0;                       // shadow direction, -60..60 degrees
    float shadowalpha = 0;                     // shadow opacity, 0..0.4
    float shadowlen = 0;                       // shadow length factor, 0.3..1.8
    float rotsin = 0, rotcos = 0;              // of shadowrot
    float brightness = 0;                      // daylight, 24..255
    float temperature = 0;                     // offset of the time of day, -10..0
    float rescue = 0;                          // daily rescue chance in percent
    int32_t rescuetime = 0;                    // second of the day the rescue comes, 0: none
    std::shared_ptr<twind> wind;
    std::shared_ptr<train> rain;
    int32_t musictime = 1200;                  // updates until the next music piece
    int32_t msgcasted = 0;                     // the shown-once messages shown, as bits
    // The shown-once messages, each by its bit of `msgcasted`: saved games hold these values.
    enum : int32_t {
        castfoodswim = 0x1,   // eating while swimming
        castswim = 0x2,       // bumping into deep water
        castthirst = 0x10,    // the need warnings
        casthunger = 0x20,
        castcold = 0x40,
        castsleep = 0x80,
        casthot = 0x100,
        castrescue = 0x200,   // the rescue has come
        castthunder = 0x400,  // the storm warning
    };
    // Marks a shown-once message as shown; whether it had been before.
    bool castonce(int32_t bit);
    std::vector<std::string> msgtxt;           // message texts
    std::shared_ptr<tmsg> msg;                 // message box
    std::shared_ptr<tquickmsg> qmsg;           // quick message line
    std::shared_ptr<twait> wait;               // timed wait in progress
    std::shared_ptr<tmeth> meth;               // mode stack
    std::shared_ptr<tobj> interact;            // open chest
    std::shared_ptr<tinventory> buildmenu;
    std::vector<int32_t> allmaterial;          // pairs (item, amount) of all buildings
    std::shared_ptr<thover> hover;
    // Every wild fire of the world, signed up as it starts: the update window reaches only
    // some of them, and the others must burn down all the same.
    std::vector<std::weak_ptr<tfireobj>> wildfires;
    // ---- Counts and caches of the running island; a new world starts with none
    int32_t treecount = 0;                     // trees in the world, falling ones included
    int32_t treelimit = 0;                     // seeding stops at this count (set by generation)
    std::vector<std::shared_ptr<tnpcobj>> npcs;  // every animal, dying ones until the clean-up
    int32_t npclimit = 0;                      // animals the island holds: placed by generation
    int32_t particles = 0;                     // smoke puffs alive; at most `maxparticles`
    // Manhattan distance from the castaway to the nearest river and to the nearest watered
    // channel in this step: the water sounds' volumes.
    float nearestriver = farthest, nearestirrigation = farthest;
    static constexpr float farthest = 2147483647.0f;

    int32_t columns() const { return static_cast<int32_t>(g.size()); }
    int32_t rows() const { return g.empty() ? 0 : static_cast<int32_t>(g[0].size()); }
    bool ingrid(int32_t c, int32_t r) const { return c >= 0 && r >= 0 && c < columns() && r < rows(); }

    void init(const tstreamref& s);        // the "general" keys of the definition file
    void setcmax();                        // camera limits after a canvas or scale change
    void setgridsize(int32_t w, int32_t h);
    void setgridpos();
    int32_t findobj(const std::shared_ptr<tobj>& o, int32_t& c, int32_t& r, int32_t& i) const;
    void setlight(int32_t c, int32_t r, int32_t radius, int32_t strength, int32_t sign);
    void setwarmth(int32_t c, int32_t r, int32_t radius, int32_t strength, int32_t sign);
    void addallmaterial(int32_t item, int32_t amount);
    void killsoundleavemusic();
    void generate();                       // a new island
    void geni(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t& besttex, int32_t& bestbits);
    int32_t checktile(int32_t t, int32_t i, int32_t j);
    // Where the castaway wakes: walking rows from random tiles towards the middle, the first
    // dry beach tile met (beach, passable, no corner of sea or shallows) on the main land; when
    // 1000 tries meet none, the first dry beach tile met elsewhere, else the first passable
    // beach tile met. False when no try met a beach.
    bool findbeach(int32_t& c, int32_t& r);
    std::vector<char> mainland() const;
    // The tile nearest to tile (c, r) that is wanted (of equally near ones the first by
    // column, then row), written back into c and r; false when the grid has none.
    bool nearesttile(int32_t& c, int32_t& r, const std::function<bool(int32_t, int32_t)>& wanted) const;
    void findtileinrad(const std::shared_ptr<tobj>& o, int32_t radius, int32_t& c, int32_t& r);
    virtual void updt();                   // one world tick
    // A message box waits for an answer on top of the modes: the world stands still, as
    // under the pause, and only the box follows the pointer.
    bool held() const;
    // Nobody plays an unattended island (the simulation's, a benchmark's): a box waiting for
    // an answer is answered at once, so that the world does not stand still under it.
    void answerwaiting();
    virtual void upds();                   // ten times a second: animation and sounds
    virtual void draw();                   // one frame
    virtual void updkey();                 // input while the world runs
    void cleanup();                        // drops destroyed objects near the player
    // ---- The save file (world/tgame_save.cpp)
    // Columns and rows of an island: a new one (the panel's and the command lines') is at
    // least mingrid; no island, new or saved, is larger than maxgrid.
    static constexpr int32_t mingrid = 40, maxgrid = 1000;
    // Writes the whole world; 1 when written, 0 when the world does not fit the format (see
    // saveable). With pause set the frame timer stands still meanwhile and keeps its count.
    int32_t save(const tstreamref& s, int32_t pause);
    // Reads a saved world into a new grid and bucket and swaps them in only when the whole
    // file read cleanly: the first value that is cut short, names no definition, lies off
    // the grid or cannot be true refuses the file (one line on stderr says where), and
    // then the running game goes on exactly as it was. 1 when loaded.
    int32_t load(const tstreamref& s);
    // A grid of 1 to maxgrid columns and rows, texture numbers and object ids of at most 255.
    bool saveable() const;
    // The same with a file, written safely (a failure leaves the old file as it was); with
    // keepbackup the file being replaced is first kept as path + ".bak".
    int32_t savefile(const std::string& path, int32_t pause, bool keepbackup = false);
    int32_t loadfile(const std::string& path);
    void autosave();                       // today's automatic save; drops the one of two days ago
    static std::string autosavename(int32_t day);  // "auto" + day padded to 4 + ".gam"
    // Grid column and row under a world position (the inverse projection).
    void gridpos(float wx, float wy, int32_t& c, int32_t& r) const;

    // Column and row of the player; false while the world has none.
    std::shared_ptr<tobj> playerobj() const;           // the player in the bucket, or null
    bool playertile(int32_t& c, int32_t& r) const;
    // The castaway stands and lives: only then are there games worth saving.
    bool playeralive() const;
    // Radius of the update window around the player (the panel's range setting).
    int32_t updaterange() const;

    // Lays 1 to 4 rivers from the source tile (c, r) until they reach water at least
    // `waterlevel` deep or the grid's edge.
    void riverwalk(int32_t c, int32_t r, const std::vector<triverpiece>& pieces, int32_t waterlevel,
                   const triverplace& place);
    // Calls fn for every tile within radius tiles of the player, column by column.
    void forwindow(int32_t radius, const std::function<void(ttileobj&)>& fn);
    // Tile (c, r) is one of those forwindow reaches.
    bool inwindow(int32_t radius, int32_t c, int32_t r) const;

    void daylight();                       // shadow, brightness and temperature from `time`

    // ---- Path finding (world/tgame_path.cpp)
    static constexpr size_t maxqueued = 250;  // a search that queues more tiles gives up
    // Whether an animal of this biome mask may enter the tile: a common biome, not impassable.
    static bool enterable(const ttileobj& t, int32_t mask);
    // The searches from the start tile (sc, sr) to the goal tile (gc, gr) over tiles the mask
    // allows. The path comes out goal first; it stays empty when the goal is the start, a
    // tile lies off the grid, the start cannot be entered or the goal is not reached within
    // the bound. The quick search orders by distance to the goal alone; the weighted one
    // also sums a terrain cost that steers the trace back off slow ground. Both leave every
    // tile's scratch fields at 0. Return 1 when a path was found.
    int32_t findpathq(tpath& path, int32_t gc, int32_t gr, int32_t sc, int32_t sr, int32_t mask);
    int32_t findpath(tpath& path, int32_t gc, int32_t gr, int32_t sc, int32_t sr, int32_t mask);
    static void deque(const std::vector<ttileobj*>& list);  // scratch fields back to 0
    // Traces a finished search back from the goal to the start along queued tiles of the
    // lowest cost; leaves the path empty if the trace breaks off.
    void backtrackpath(tpath& path, ttileobj& goal, ttileobj& start);
    // The living ground animal nearest to o: in grid steps (largest int32 when there is none),
    // or in world units (2147480064 when there is none). Null when there is none.
    std::shared_ptr<tnpcalive> getnearestnpcoxy(const tobj& o, int32_t& dist) const;
    std::shared_ptr<tnpcalive> getnearestnpc(const tobj& o, float& dist) const;
    // The path record of the save file: count, then column and row of each tile (var). A
    // count the file cannot hold or a tile off the grid marks the stream bad; a path of
    // fewer than two tiles loads empty.
    static void savepath(const tstreamref& s, const tpath& path);
    void loadpath(const tstreamref& s, tpath& path) const;

    // The action state: only the play mode on the stack, no wait (a running one is broken
    // off), no drag, no open chest, an empty hover box.
    void resetactions();

private:
    std::vector<ttileobj*> frontier;       // the open list of the path search in progress

    int32_t search(tpath& path, int32_t gc, int32_t gr, int32_t sc, int32_t sr, int32_t mask,
                   bool weighted);
    void clock();
    void music();
    void stamp(int32_t ttileobj::*field, int32_t c, int32_t r, int32_t radius, int32_t strength,
               int32_t sign);
    void placerivers(int32_t besttex);
    void placescattered();
    void placetrees();
    void placeanimals();
    void placestart();
    void placeplayer();
    void rescuearrival();
    void burnfar();  // the wild fires outside the update window burn down by a tick
    bool castawaydead() const;  // a castaway is there and has died
    // Loading: the clock and the grid size (the new grid laid out); then the rest of the
    // file into the new grid, the rain and the camera records into the given stand-ins;
    // then the loaded world set going. False at the first bad value.
    bool readheader(const tstreamref& s);
    bool readworld(const tstreamref& s, train& weather, tcam& camera);
    void startloaded(const train& weather, const tcam& camera);
};
