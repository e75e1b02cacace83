// The animal base: growth, ageing and the dying fade, the animal lists and the daily refill.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/tobj.hpp"
#include "support/timganim.hpp"

class tnpcobj;
using tnpcref = std::shared_ptr<tnpcobj>;

// An animal. Every animal lives on the world's bucket tile, so the world updates it every
// tick wherever it is; `ox`, `oy` name the tile it is over. It grows while `growth` < 1,
// then counts the days since it grew up on top of that 1 and starts dying past `maxage`.
// Dying (`killed` < 1) fades it out over some ticks before it leaves the world.
//
// Contract of the animal operations (on top of those of tobj):
// - `set(ox, oy)`: puts the animal on the centre of the tile.
// - `picktarget()`: chooses where to go next. Base: nothing.
// - `hit()`: the castaway's strike landed. Base: nothing.
// - `aiupdt()`: one tick of movement; nonzero when the animal arrived or cannot go on, and
//   the caller then decides what comes next. Base: 0.
// - `destroy()`: starts dying; the base removal follows when the fade has ended.
// - `checkdef(s)`: reports what makes this definition unusable once every definition is read;
//   true when it is usable. Base: usable unless a line of it was already refused.
// The base `updt` (birds) fades the dying, grows and ages, and asks for a new target when
// `aiupdt` reports.
class tnpcobj : public tobj {
public:
    tnpcobj();
    ~tnpcobj() override;

    timganim2 tex;          // the animation; its picture is shared with the definition
    float speed = 1.0f;     // movement per tick (birds: world units; walkers: per path step)
    int32_t rotspeed = 1;   // turn per tick, degrees
    float rotsp2 = 2.0f;    // 2 x rotspeed: within this the heading snaps onto its target
    float grot = 0;         // heading, degrees: 0 moves towards +y, 90 towards -x
    int32_t flips = 1;      // +1 or -1: mirrored at random
    float growth = 0;       // 0..1 young; then 1 + days since it grew up
    float growthrate = 0;   // growth per tick while young
    float maxage = 0;       // growth at which it dies of age
    float killed = 1.0f;    // 1 alive; below 1 dying and fading
    int32_t skipped = 0;    // definitions only: the definition is unusable and never placed

    // Class-wide state.
    static std::vector<tnpcref>& npcdefs();  // the usable animal definitions, in file order
    // The world's animals (`tgame::npcs`) and their limit: the day change: new animals of random kinds on random tiles until the list is full
    // again. An animal whose tile does not suit it goes at once and is made again next day.
    static void nightupd();
    static void cleanup();                   // drops destroyed animals from the world's list, in order
    // Reports unusable animal definitions once all definitions are read (a loot or hand item
    // no item has, a call or death sound that did not load, a behaviour that does not exist)
    // and leaves them out of generation and the daily refill.
    static void checkdefs(const tstreamref& s);
    static int32_t livingcount();            // animals in the world's list that are not dying

    bool living() const { return killed >= 1.0f && !destroyed; }
    bool adult() const { return growth >= 1.0f; }

    // ---- tobj
    void initin(const std::string& key, const std::string& value) override;
    void copyfrom(const tobjref& def, ttileobj& tile, int32_t ox, int32_t oy,
                  int32_t noreinit) override;
    void destroy() override;
    // Record: a dying byte, the heading as a whole number of degrees 0..359 (var), growth (f24).
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;
    void updt() override;
    void draw() override;

    // ---- Own operations
    virtual void set(int32_t ox, int32_t oy);
    virtual void picktarget();
    virtual void hit();
    virtual int32_t aiupdt();
    virtual bool checkdef(const tstreamref& s);

protected:
    // One tick of the fade; true while dying (nothing else happens in that tick).
    bool fade();
    // Growth and ageing: a grown animal first does its harm, then ages a day's share and
    // starts dying past `maxage`; a young one grows by `growthrate`.
    void grow();
    virtual void harm();                // what a grown animal does to the castaway. Base: nothing
    void turnto(float r);               // turns by rotspeed towards heading r
    void placeat(float wx, float wy);   // x, y and the tile under them, kept on the grid
    // Reports a definition line the animal cannot live with and leaves the animal out.
    void fail(const std::string& key, const std::string& value, const std::string& what);
};
