// The item base class, the item definitions and the table of item kinds.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/stream.hpp"

class titem;
class timganim2;
class tsmp;

using titemref = std::shared_ptr<titem>;

// One kind of the "items" section: the name given with "new" and how to make an instance.
struct titemkind {
    std::string name;
    std::function<titemref()> make;
    std::type_index type = typeid(void);  // the class `make` builds
};

// Everything the player can carry.
//
// Each kind of item is defined once in the "items" section; that definition is a prototype
// kept in `itemdefs()`. A held item is a copy made by `newcopy`: it shares the definition's
// picture, name, id and duration and keeps its own changing state.
//
// Contract of the virtual operations (the base versions do what is said here):
// - `initin(key, value)`: called on the latest definition for every line of the "items"
//   section while it is the latest, base keys included. Reads the kind's own keys and its
//   class-wide settings. Base: nothing (a plain material has no keys of its own).
// - `newinstance()`: a fresh, default-constructed item of the class a copy of this
//   definition should have. Every kind overrides it.
// - `copyfrom(def)`: fills a new item from its definition. Kinds copy their own fields
//   first, then call the base, which copies the picture, name, id, duration and fit.
// - `load`/`save`: the item's own changing state in the save file. Base: nothing.
// - `moveout()`: the item has left the player's inventory for another one (a lit torch
//   goes out). Base: nothing.
// - `use()`: the player uses the item (click or use key). Base: nothing.
// - `updt()`: once a tick while the item lies in an updated inventory. Base: nothing.
// - `afterwait()`: the timed wait this item started has run to its end: apply the result.
//   Base: nothing.
// - `cancelwait()`: the timed wait this item started was broken off before its end (a
//   collapse, death, an illness forcing its own action, a new island), so `afterwait()`
//   will not run for it. An item that changed something in `use()` in view of the result
//   puts it right here. Base: nothing (the base changes nothing in `use()`).
// - `draw(x, y)`: draws the item into the inventory cell whose top-left corner is (x, y).
// - `hoverinfo()`: lines for the world's hover box. Base: the name in white.
//
// Items are always held by shared reference, so an item can hand itself to the timed wait.
class titem : public std::enable_shared_from_this<titem> {
public:
    titem();
    virtual ~titem();

    std::shared_ptr<timganim2> img;  // picture or animation; kinds may put a subclass here
    float sc = 0;                    // drawing scale in a cell (set by "file")
    int32_t hndlx = 0, hndly = 0;    // drawing handle in a cell, in picture pixels
    std::string name;                // shown name
    int32_t id = 0;                  // 1..255: an inventory stores it in one byte, 0 = empty
    int32_t duration = 60;           // ticks of the item's timed action
    int32_t destroyed = 0;           // used up: the holding inventory drops it
    int32_t dragable = 1;            // may be dragged with the mouse

    // Class functions.
    static void init(const tstreamref& s);  // reads the "items" section
    static int32_t find(int32_t id);        // 1-based position in itemdefs(), 0 when absent
    static titemref def(int32_t id);        // the definition of an id; empty when none has it
    static std::string findname(int32_t id);
    static titemref newcopy(const titemref& def);  // null for a null definition
    static std::vector<titemref>& itemdefs();      // the definitions, in file order
    // The kinds "new" knows, in factory order. Kinds not in the table read as plain items.
    static std::vector<titemkind>& kinds();
    static void addkind(const std::string& name, std::function<titemref()> make);
    // Fits a picture of one frame of w x h into a 64 x 64 area inside a cell's frame of
    // corner width `corner`: sets sc, hndlx and hndly.
    void fit(int32_t w, int32_t h, int32_t corner);

    virtual void initin(const std::string& key, const std::string& value);
    virtual titemref newinstance() const;
    virtual void copyfrom(const titemref& def);
    virtual void destroy();  // used up: the holding inventory removes it
    virtual void load(const tstreamref& s);
    virtual void save(const tstreamref& s);
    virtual void moveout();
    virtual void use();
    virtual void updt();
    virtual void afterwait();
    virtual void cancelwait();
    virtual void draw(float x, float y);
    virtual void hoverinfo();

    static void play(tsmp& smp);  // at volume 1 and rate 1
    // A quick message with the message box's menu sound `sound`.
    static void quickmsg(const std::string& text, int32_t sound);

protected:
    // The picture at its fit in a cell; `lit` goes to the animation (flames over a torch).
    void drawfitted(float x, float y, int32_t lit);
    // The timed wait of this item: `ticks` long with `caption`, then afterwait().
    void startwait(int32_t ticks, const std::string& caption);
    // This item lies in a cell of the player's inventory and is not used up: a result
    // applied at the end of a wait needs it still there (it may have been thrown away or
    // have rotted meanwhile).
    bool heldbyplayer() const;
    // The items of the castaway's inventory in scan order, leaving out this one.
    std::vector<titemref> othersheld() const;
    static void hoverline(const std::string& text);  // one white line in the hover box
};

// The last definitions of the kinds "transform" (the action of every crafting) and
// "demolish" (a confirmed demolition) in the definitions in force; null while the file has
// none.
titemref transformitem();
titemref demolishitem();

// The kinds built into the game, in the order of the factory (items/titemkinds.cpp).
std::vector<titemkind> builtinitemkinds();
