// Biomes, transition masks and the composed tile textures built from them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "environment/tsnd.hpp"
#include "platform/platform.hpp"

// One composed tile texture: a 64 x 64 picture whose four corners each belong to a biome.
// Corner index = 1 if on the left + 2 if at the bottom (0 top-right .. 3 bottom-left).
class ttiletex {
public:
    ttiletex();
    virtual ~ttiletex();

    timage img;                          // the picture, one frame
    std::array<int32_t, 4> link{};       // biome number at each corner
    int32_t biomes = 0;                  // bit n set when a corner is biome n
    int32_t water = 0;                   // watered corners (plain textures: raw "watered" until finished)
    float speed = 0;                     // movement factor (plain textures: raw percent)
    float temperature = 0;
    std::array<int32_t, 4> col{};        // average colour of img (r, g, b, a), for the map
    int32_t num = 0;                     // position in list()

    // All textures in creation order; a tile's texture number is its position here.
    static std::vector<std::shared_ptr<ttiletex>>& list();
    // Appends a texture with the given corners; `biomes` follows from them.
    static std::shared_ptr<ttiletex> add(const timage& img, const std::array<int32_t, 4>& link);
};
using ttiletexref = std::shared_ptr<ttiletex>;

// One biome; biome n's plain texture is texture n.
class tbiome {
public:
    tbiome();
    virtual ~tbiome();

    tsmp snd;                      // ambient sound, empty until "sound"
    int32_t chn = 0;               // channel that plays the ambient sound
    std::vector<int32_t> finditem; // items found by searching here

    static std::vector<std::shared_ptr<tbiome>>& list();
};
using tbiomeref = std::shared_ptr<tbiome>;

// A transition mask: its alpha selects the second biome. Only needed while composing.
class tbiometrans {
public:
    tbiometrans();
    virtual ~tbiometrans();

    timage img;
    std::array<int32_t, 4> link{};  // 1 where the corner belongs to the second biome
};
using tbiometransref = std::shared_ptr<tbiometrans>;

// Tile textures a world can have: a save numbers them in one byte.
constexpr int32_t maxtiletextures = 256;

// Builds the two- and three-biome textures after the plain ones, then finishes water,
// speed, temperature and average colour of every texture. `first` and `post` index masks
// (-1: none).
void composetiletextures(const std::vector<tbiometransref>& masks, int32_t first, int32_t post);
