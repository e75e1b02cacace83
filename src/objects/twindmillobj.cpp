// The wind pump: its turning wheel over the still base, with their shadows.
#include "objects/twindmillobj.hpp"

#include "objects/tobjtools.hpp"

// Loads the pump's picture strip from a definition's "file" key and copies it into each placed
// pump; drawing advances the animation, then lays down shadows before the picture itself, tinted
// grey by the pump's shading. Pumps are set active both when built and when placed.
twindmillobj::twindmillobj() {
    sortorder = 6;
    active = 1;
}
twindmillobj::~twindmillobj() = default;

void twindmillobj::initin(const std::string& key, const std::string& value) {
    if (key == "file") loadstrip(tex, value, true);
}

tobjref twindmillobj::newinstance() const { return std::make_shared<twindmillobj>(); }

void twindmillobj::copyfrom(const tobjref& def, ttileobj& tile, int32_t tx, int32_t ty,
                            int32_t noreinit) {
    if (auto d = std::dynamic_pointer_cast<twindmillobj>(def)) tex.copyfrom(d->tex);
    active = 1;
    tobj::copyfrom(def, tile, tx, ty, noreinit);
}

void twindmillobj::draw() {
    tex.updt();
    const float sx = screenx(*this), sy = screeny(*this);
    // Two shadow passes at the same screen point: first the cell at index tex.frames, then the
    // current frame.
    drawshadow(tex.img, tex.frames, sx, sy);
    drawshadow(tex.img, static_cast<int32_t>(tex.frame), sx, sy);
    // One grey for all three channels, so the picture is darkened evenly without a colour cast.
    const int32_t grey = shadegrey(*this);
    gfx_colour(grey, grey, grey);
    tex.draw(sx, sy, 1);
}
