// What the definition-section fuzz targets share: the game's own definitions read once, and an
// input made into the sections one reader family reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/stream.hpp"

// Reads the English definitions once as the simulation does (no window, font or panel), in
// the game directory; the tile textures are composed here and never again. The pictures and
// sounds stay in the shared pools, so an input that names them finds them decoded. An input
// needs no working directory: the files it names come from the game directory held in memory
// (fuzzgamefiles.cpp).
void fuzzreadgame();

// The input under a section heading: "[name]" and the bytes as they are.
tstreamref fuzzsection(const std::string& name, const uint8_t* data, size_t size);
// An input of two parts (fuzzsplit), each under its own heading.
tstreamref fuzzsections(const std::string& first, const std::string& second, const uint8_t* data, size_t size);
