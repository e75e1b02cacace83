// The sound pool: every sound of the game is loaded once and shared by path and loop flag.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.hpp"

struct tsndpooldata {
    tsound snd;
    std::string file;  // the path it was loaded from
    int32_t loop = 0;  // the loop flag it was loaded with
};

class tsndpool {
public:
    virtual ~tsndpool() = default;

    std::vector<tsndpooldata> d;  // in load order

    // The pooled sound of path with this loop flag, else a fresh load; an unreadable file
    // gives an empty sound.
    tsound load(const std::string& path, int32_t loop);
};
