// The base of everything placed on a tile, and the list of object definitions.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/stream.hpp"

class ttileobj;
class tobj;

using tobjref = std::shared_ptr<tobj>;

// One kind of the "objects" section: the name given with "new" and how to make an instance.
struct tobjkind {
    std::string name;
    std::function<tobjref()> make;
    std::type_index type = typeid(void);  // the class `make` builds
};

// The base of every placed object.
//
// Each kind is defined once in the definition file; that definition is a prototype of the
// kind's class kept in `defs()`. World objects are copies made by `newcopy`.
//
// Contract of the virtual operations (the base versions do what is said here):
// - `initin(key, value)`: called on the latest definition for every line of the "objects"
//   section while it is the latest, base keys included. Reads the kind's own keys into the
//   prototype and the kind's class-wide settings. Base: nothing.
// - `newinstance()`: a fresh, default-constructed object of the same class. Every kind
//   overrides it so that `newcopy` makes an object of the definition's own class.
// - `placeable(ox, oy)`: 1 when an object of this definition may stand on the tile. Base:
//   no river and no other object on the tile, a common biome, and the water-depth rule.
// - `refusal(ox, oy)`: which of the base rules keeps an object of this definition off the
//   tile (`refusedtaken`, `refusedground`, `refusedwater`), or 0. Kinds with placement rules
//   of their own answer 0: their plan's description says where they stand.
// - `copyfrom(def, tile, ox, oy, noreinit)`: initialises a new object from its definition and
//   appends it to the tile. Overrides copy their own fields first, then call the base.
// - `reinit()`: re-applies the object's effect on per-tile state (light, warmth,
//   passability) after placement, loading or rebuilding. Base: nothing.
// - `destroy()`: marks the object for removal at the world's next clean-up and takes its
//   rescue value off the world's total. Overrides undo their effects first. A destroyed
//   object ignores further calls: overrides return at once when `destroyed` is set.
// - `load`/`save`: the persistent state. Base: `x` and `y` as floats; load recomputes
//   `ox`, `oy` from them through the world's inverse grid projection.
// - `toggle(user)`: the use action; nonzero when handled. Base: 0.
// - `updkey()`, `updtkey()`: keyboard hooks of the player character. Base: nothing.
// - `updt()`: one game tick, called by the world for objects within the update range of the
//   player and for objects of the world's bucket tile. Base: nothing.
// - `upds()`: ten times a real second for objects within 8 tiles of the player. Base: nothing.
// - `draw()`: draws the object, in layer order `sortorder`. Base: nothing.
// - `hoverinfo()`: adds lines to the hover box while the pointer is over the tile. Base: nothing.
// - `drawtileinfo(y)`: the tile-information line(s) of the heads-up display; advances y by
//   one line per line drawn. Base: the name.
class tobj : public std::enable_shared_from_this<tobj> {
public:
    static constexpr int32_t maxsortorder = 8;  // draw layers 0..7

    tobj();
    virtual ~tobj();

    std::string name;           // display name
    int32_t id = 0;             // definition id; saves and items refer to kinds by it
    float x = 0, y = 0;         // world anchor: tile position + the world's tile centre
    int32_t ox = 0, oy = 0;     // column and row of the tile whose list holds the object
    int32_t cantoggle = 0;      // reacts to the use action
    int32_t active = 0;         // kind-specific state
    int32_t waterlevel = 0;     // >= 0: at most this deep; -n: at least n deep
    int32_t allowedbiomes = 0;  // biome bits the kind may stand on
    float rescue = 0;           // share of the daily rescue chance while it exists
    int32_t sortorder = 0;      // draw layer
    int32_t destroyed = 0;      // removed at the next clean-up

    // Class functions.
    static void init(const tstreamref& s);  // reads the "objects" section
    static int32_t find(int32_t id);        // 1-based position in defs(), 0 when absent
    static tobjref def(int32_t id);         // the definition of an id; empty when none has it
    static std::string findname(int32_t id);
    static tobjref newcopy(const tobjref& def, ttileobj& tile, int32_t ox, int32_t oy,
                           int32_t noreinit);
    static std::vector<tobjref>& defs();    // the object definitions, in file order (of `objdefs`)
    // The definition file while init reads it (kinds name it in their reports), else null.
    static inline tstreamref reading;

    // The kinds known to "new", in factory order. Starts with every kind built into the
    // game; tests may add their own.
    static std::vector<tobjkind>& kinds();
    static void addkind(const std::string& name, std::function<tobjref()> make);
    // True when o is an object of the named kind's class (false for kinds not built).
    static bool iskind(const tobj& o, const std::string& kindname);

    virtual void initin(const std::string& key, const std::string& value);
    virtual tobjref newinstance() const;
    virtual int32_t placeable(int32_t ox, int32_t oy);
    enum : int32_t { refusedtaken = 1, refusedground = 2, refusedwater = 3 };
    virtual int32_t refusal(int32_t ox, int32_t oy) const;
    virtual void copyfrom(const tobjref& def, ttileobj& tile, int32_t ox, int32_t oy,
                          int32_t noreinit);
    virtual void reinit();
    virtual void destroy();
    virtual void load(const tstreamref& s);
    virtual void save(const tstreamref& s);
    virtual int32_t toggle(const tobjref& user);
    virtual void updkey();
    virtual void updtkey();
    virtual void updt();
    virtual void upds();
    virtual void draw();
    virtual void hoverinfo();
    virtual void drawtileinfo(int32_t& y);
};

// The kinds built into the game, in the order of the factory (objects/tobjkinds.cpp).
std::vector<tobjkind> builtinobjkinds();
