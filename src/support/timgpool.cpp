// The image pool.
#include "support/timgpool.hpp"

#include <algorithm>

#include "platform/platform.hpp"
#include "support/globals.hpp"

// imgpool is checked on every call, so loads made while there is no pool go straight to the file
// and are never pooled.
timage poolload(const std::string& path, int32_t flags) {
    return imgpool ? imgpool->load(path, flags) : img_load(path, flags);
}

timage poolloadanim(const std::string& path, int32_t cellw, int32_t cellh, int32_t first,
                    int32_t count, int32_t flags) {
    return imgpool ? imgpool->loadanim(path, cellw, cellh, first, count, flags)
                   : img_load_strip(path, cellw, cellh, first, count, flags);
}

// Linear search on the exact path string; one file reached by two spellings is loaded twice.
timage timgpool::find(const std::string& path) const {
    for (const auto& e : d) {
        if (e.file == path) return e.img;
    }
    return nullptr;
}

void timgpool::reset() { d.clear(); }

timage timgpool::load(const std::string& path, int32_t flags) {
    if (timage img = find(path)) return img;
    timage img = img_load(path, flags);
    // Failed loads are not recorded, so a later call tries the file again.
    if (img) d.push_back({img, path});
    return img;
}

timage timgpool::loadanim(const std::string& path, int32_t cellw, int32_t cellh, int32_t first,
                          int32_t count, int32_t flags) {
    if (timage img = find(path)) return img;
    timage img = img_load_strip(path, cellw, cellh, first, count, flags);
    if (img) d.push_back({img, path});
    return img;
}

// Entries are matched by image identity, not by path; an image that is not pooled is left alone
// even with freepix.
void timgpool::remove(const timage& img, int32_t freepix) {
    if (!img) return;
    const auto at = std::find_if(d.begin(), d.end(), [&](const timgpooldata& e) { return e.img == img; });
    if (at == d.end()) return;
    if (freepix) {
        // Swapping with an empty vector releases each frame's buffer rather than only emptying it.
        for (auto& frame : img->pix) std::vector<uint8_t>().swap(frame);
        img->version += 1;
        at->img = nullptr;
    }
    d.erase(at);
}
