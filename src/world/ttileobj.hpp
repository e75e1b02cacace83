// One map tile: its texture and orientation, the objects standing on it, light and warmth.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/stream.hpp"
#include "world/ttiletex.hpp"

class tobj;
class ttreeobj;

class ttileobj {
public:
    ttileobj();
    virtual ~ttileobj();

    int32_t queued = 0;      // path finding: in the open queue
    int32_t steps = 0;       // path finding: steps from the start
    float dist = 0;          // path finding: estimated distance
    float cost = 0;          // path finding: accumulated cost
    float x = 0, y = 0;      // world position of the drawing origin
    int32_t ox = 0, oy = 0;  // column and row
    ttiletexref tex;         // texture shown
    int32_t flips = 0;       // orientation 0..3: bit 0 mirrors horizontally, bit 1 vertically
    int32_t revealed = 0;    // seen by the player; unrevealed tiles are not drawn
    std::vector<std::shared_ptr<tobj>> o;  // objects on the tile, in insertion order
    int32_t light = 0;       // extra light on top of the daylight
    int32_t warmth = 0;
    int32_t impassable = 0;  // animals may not enter

    // Reads "biomes" and "biometransitions" and composes every tile texture.
    static void init(const tstreamref& s);
    // Reads the two sections alone: the biomes with their base textures, and the transition
    // masks with the numbers of the first and the post mask (-1 when none is marked).
    static void readbiomes(const tstreamref& s, std::vector<tbiometransref>& masks, int32_t& first, int32_t& post);

    std::shared_ptr<ttreeobj> findtree() const;  // the first tree on the tile, or null

    // The save file's tile record: x and y as floats, `revealed` + 2 x `flips` as a byte, the
    // texture's number in the texture list as a byte.
    void savetile(const tstreamref& s) const;
    // Reads the record of the tile at (column, row) of a grid already laid out. A texture
    // the list lacks, a flags byte no tile has or a position off the tile's place in the
    // layout marks the stream bad (the file belongs to other definitions, or is damaged).
    void loadtile(const tstreamref& s, int32_t column, int32_t row);
    // The object list: each object with a definition id as that id (a byte) and its record,
    // then a byte 0. Objects without an id (smoke puffs, the castaway's light) and objects
    // already destroyed are left out.
    void saveobj(const tstreamref& s) const;
    // Reads an object list onto this tile: each object is copied from its definition without
    // re-initialising (the world does that once everything is read), then reads its record.
    // Stops at the first id without a definition or the first record that marks the stream
    // bad; an object whose tile lies off the grid marks it bad too.
    void loadobj(const tstreamref& s, int32_t column, int32_t row);
    // The format's limits: ids and texture numbers are bytes.
    static constexpr int32_t maxid = 255;
    void cleanup();                          // drops destroyed objects
    void playsnd();                          // ambient biome sounds for the player's tile
    void draw(float size);                   // the tile at its place on screen
    // An unexplored tile: a dark mist over its place that hides the ground and the sea alike
    // and, like every tile, takes the daylight (brightness, 0 to 255).
    void drawcover(float brightness) const;
    // The colour of unexplored land, on screen and on the map.
    static constexpr int32_t mist[3] = {52, 58, 68};
    static timage mistimg;                   // the cover's picture, made when first drawn

    // The map overlay (world/tmap.cpp): one pixel per tile of the land's bounding box.
    static void makemap();                  // after generation and loading
    static void drawmap();                  // centred on the canvas, with the player's mark
    static timage mapimg;                   // null while the island has no land
    static float mapscale;                  // screen pixels per map pixel
    static int32_t mapx0, mapy0, mapx1, mapy1;  // the land's bounding box, inclusive
    // The tile's pixel of the map (four bytes): its colour once revealed, else the mist.
    void mappixel(uint8_t* px) const;

    // Biome at screen corner c as drawn (texture corner c XOR flips).
    int32_t corner(int32_t c) const { return tex ? tex->link[(c ^ flips) & 3] : 0; }
};
using ttileref = std::shared_ptr<ttileobj>;
