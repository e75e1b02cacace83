// The bitmap font: glyphs cut from a picture by a colour-coded map picture beside it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.hpp"

extern int32_t textheight;  // line height of all texts ("textheight" of the definition file)

// Texts are bytes; each byte is a character code with its own glyph (or none: skipped).
class pngfont {
public:
    virtual ~pngfont() = default;

    std::array<timage, 256> img{};  // glyph of each character code; empty without one
    std::array<int32_t, 256> hs{};  // first visible row of each glyph inside its cell
    int32_t w = 0;                  // extra pixels between glyphs (negative after outline)
    int32_t maxw = 0, maxh = 0;     // largest cell

    // Loads "<path without extension>.png" and its map "<... > d.png". 0 when either is
    // missing or their sizes differ; the font then stays as it was.
    int32_t load(const std::string& path, int32_t spacing);
    void filter(int32_t on);
    // Rings every glyph with the colour (count bytes of colour from start, RGBA order).
    void outline(const std::vector<int32_t>& colour, int32_t count, int32_t start = 0);
    int32_t width(const std::string& text) const;
    void draw(const std::string& text, float x, float y) const;
    void drawh(const std::string& text, float x, float y) const;  // top to bottom
    // As draw, for a caller that has set the drawing scale sx, sy.
    void scaledraw(const std::string& text, float x, float y, float sx, float sy) const;

private:
    void cutglyphs(const tpixmap& map, const tpixmap& pic);
};

// Text with the global font at the current colour; nothing while there is no font.
void drawtext(const std::string& text, float x, float y);
