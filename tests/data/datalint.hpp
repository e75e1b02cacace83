// Checks of the shipped definition files: each returns the problems it found, one text each.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// One key line of a section, as the game's reading loop hands it out.
struct tiniline {
    std::string key;    // lower-cased
    std::string value;  // trimmed
};

// A definition file read through the game's own reader.
struct tinifile {
    std::string name;                                       // shown in every problem
    std::string bytes;                                      // the raw file
    std::map<std::string, std::vector<tiniline>> sections;  // every known section, in file order
};

// A file that a definition file names, with where it is named.
struct tnamedfile {
    std::string section, key, value;
    std::string path;  // relative to the game directory
};

using tproblems = std::vector<std::string>;

// Reads every section the game reads from a definition file's bytes.
tinifile readini(const std::string& name, const std::string& bytes);

// Bytes: Latin-1 text with LF line ends, no control bytes, no ';' inside a quoted text.
tproblems checkbytes(const tinifile& ini);
// Keys of "general" the game needs for fonts, layout, sounds, panel, rain and messages.
tproblems checkgeneral(const tinifile& ini);
// Every picture and sound the file names (including the font map and the frame pictures).
std::vector<tnamedfile> namedfiles(const tinifile& ini);
// Named files that `exists` denies.
tproblems checkfiles(const tinifile& ini, const std::function<bool(const std::string&)>& exists);
// Ids inside 1 to 255, no id twice, known object kinds, the fixed ids with their kinds.
tproblems checkids(const tinifile& ini);
// Ids named by combinations, trees, animals, biomes, plans, fishing and food are defined.
tproblems checkrefs(const tinifile& ini);
// Meter and state order, illness and tree key order, rivers, irrigation and the first object.
tproblems checkorder(const tinifile& ini);
// Masks cover every neighbour pattern; the climbing tile is sound; at most 256 textures.
tproblems checktransitions(const tinifile& ini);
// Message box texts fit the 500 x 200 box: lines, line count and button labels. `glyph`
// holds each character's cell width in the font (0: no glyph), `lineheight` the text height.
tproblems checkmessageboxes(const tinifile& ini, const std::array<int32_t, 256>& glyph, int32_t lineheight);
// Two language files must define the same ids, textures and recipes in the same order.
tproblems checksamestructure(const tinifile& a, const tinifile& b);

// The lines of tools/assets.txt: path and kind, comments skipped.
std::map<std::string, std::string> readassets(const std::string& text);
