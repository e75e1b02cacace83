// The render list: the objects of one frame, put into painter's order.
#pragma once

#include <cstdint>
#include <memory>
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
