// The render list: the objects of one frame, put into painter's order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class tobj;

// Collected afresh every frame; the storage is kept between frames so that a steady view
// allocates nothing. Order after sort() then sortbyorder(): layer (`sortorder`) first, and
// within a layer ascending `y` (objects further up the screen first).
class trender {
public:
    static constexpr int32_t pre = 16;  // storage grows in steps of this many objects

    trender();
    virtual ~trender();

    int32_t count = 0;                   // objects collected this frame
    std::vector<std::shared_ptr<tobj>> o;  // o[0 .. count-1] are this frame's objects

    void clear();                        // count = 0; the storage stays
    void release();                      // the storage is replaced by an empty list
    void add(const std::shared_ptr<tobj>& obj);
    void addarray(const std::vector<std::shared_ptr<tobj>>& list);
    // Ascending `y`: a stable least-significant-digit radix sort on the float's bit pattern.
    void sort();
    // Stable counting sort by `sortorder` (layers 0 .. tobj::maxsortorder - 1).
    void sortbyorder();
    void draw();                         // draw() of every collected object, in list order

private:
    void reserve(size_t extra);
    std::vector<uint64_t> keys, keys2;   // sort key (high half) and list index (low half)
    std::vector<std::shared_ptr<tobj>> scratch;
    void permute();                      // o[0 .. count-1] in the order of keys
};

// Drawing of parts of the frame that other parts of the game own and that may not be built
// yet. Each is called only when set; the part that owns it sets it when it starts up.
struct tdrawhooks {
    std::function<void()> hoverreset;                             // hover.reset()
    std::function<bool()> hovershowing;                           // a hover text is set
    std::function<void(const std::string&, int32_t)> hoveradd;    // text, packed colour
    std::function<void()> hoverdraw;                              // hover.draw()
    std::function<void()> rain;                                   // rain.draw()
    std::function<void()> playerinterface;                        // player.drawinterface()
    std::function<void()> modes;                                  // meth.draw()
    std::function<std::string(int32_t)> itemname;                 // name of item definition n
    std::string msgday;                                           // the player's "msgday"
    std::string msgtime;                                          // the player's "msgtime"
};
tdrawhooks& drawhooks();
