// The image pool: every picture of the game is loaded once and shared by path.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.hpp"

struct timgpooldata {
    timage img;
    std::string file;  // the path it was loaded from
};

class timgpool {
public:
    virtual ~timgpool() = default;

    std::vector<timgpooldata> d;  // in load order

    void reset();  // forgets every entry (the images live on where they are still held)
    // The pooled image of path, else a fresh load; flags and cell sizes are not compared, so
    // the first load of a path decides them. An unreadable file gives an empty image.
    timage load(const std::string& path, int32_t flags = -1);
    timage loadanim(const std::string& path, int32_t cellw, int32_t cellh, int32_t first,
                    int32_t count, int32_t flags = -1);
    // Drops the image's entry; with freepix its pixels are released too.
    void remove(const timage& img, int32_t freepix);

private:
    timage find(const std::string& path) const;
};

// Loads through the global pool `imgpool`, or straight from the file while there is none
// (tests, tools).
timage poolload(const std::string& path, int32_t flags = -1);
timage poolloadanim(const std::string& path, int32_t cellw, int32_t cellh, int32_t first,
                    int32_t count, int32_t flags = -1);
