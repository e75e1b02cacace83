// PNG decoding and encoding shared by both backends (the img_* operations live in platform.hpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Largest accepted side and pixel count; anything bigger is treated as a corrupt file rather
// than an attempt to allocate gigabytes.
constexpr int32_t img_maxside = 16384;
constexpr int64_t img_maxpixels = int64_t{1} << 26;

// Decodes a PNG held in memory (any colour type and bit depth, interlaced or not) to RGBA8
// rows, top row first. False for anything unreadable; never aborts.
bool png_decode(const uint8_t* data, size_t size, int32_t& w, int32_t& h,
                std::vector<uint8_t>& rgba);

// Encodes RGBA8 rows (pitch w * 4) as an 8-bit RGBA PNG. False on failure.
bool png_encode(const uint8_t* rgba, int32_t w, int32_t h, std::vector<uint8_t>& out);
