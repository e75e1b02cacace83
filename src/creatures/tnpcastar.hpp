// Walking animals: they follow paths the world's search finds, to a random place, to the
// castaway or to something they can use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "creatures/tnpcalive.hpp"
#include "world/tgame.hpp"

// A walker that wanders: after each rest it asks the quick search for a path from its tile
// to a random tile within 50, walks it step by step (slower on slow ground) and rests again
// when it arrives or finds no way. It never enters a tile its biomes do not allow or that is
// impassable; if such a tile turns up under it (a building placed), it walks off to the
// first neighbour it may enter, or waits where it is when there is none.
class tnpcastar : public tnpcalive {
public:
    tnpcastar();
    ~tnpcastar() override;

    tpath path;         // the rest of the way; path[0] is the tile being left
    float cspeed = 0;   // share of a path step per tick
    float pos = 0;      // 0..1 from path[0] to path[1]
    float rot = 0;      // direction of the current step

    static constexpr int32_t wanderradius = 50;  // tiles around it a wanderer may choose

    tobjref newinstance() const override;
    void reinit() override;
    // Record after the ground animal's: the path record, then pos (f24).
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;
    void picktarget() override;
    int32_t aiupdt() override;

protected:
    // The path from the animal's own tile to tile (c, r) by the kind's search, in `path`.
    void findway(int32_t c, int32_t r);
    virtual int32_t search(tpath& out, int32_t gc, int32_t gr, int32_t sc, int32_t sr);
    virtual void arrive();  // at the end of the path. Base: nothing
    void steer();           // rot from path[0] towards path[1]
};

// A walker with behaviours: at each new target it tries its (mode, percent) pairs from the
// last to the first and the first whose chance is met becomes its mode: 0 wanders, 1 goes to
// the castaway, 2 goes to something usable (it eats a tree's fruit, uses any other thing it
// finds there). It asks the weighted search, which keeps off slow ground.
class tnpcastar2 final : public tnpcastar {
public:
    std::vector<int32_t> modes;  // pairs (mode, percent)
    int32_t mode = 0;            // the current behaviour

    enum : int32_t { mwander = 0, mplayer = 1, muse = 2, mcount = 3 };

    void initin(const std::string& key, const std::string& value) override;
    tobjref newinstance() const override;
    void copyfrom(const tobjref& def, ttileobj& tile, int32_t ox, int32_t oy,
                  int32_t noreinit) override;
    // Record after the walker's: mode (byte).
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;
    void picktarget() override;

protected:
    int32_t search(tpath& out, int32_t gc, int32_t gr, int32_t sc, int32_t sr) override;
    void arrive() override;

private:
    // A tile holding something usable, scanning a random row from a random column towards
    // the island's far half; false when the scan leaves the grid.
    bool findusable(int32_t& c, int32_t& r);
};
