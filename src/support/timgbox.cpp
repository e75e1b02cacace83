// Frame boxes.
#include "support/timgbox.hpp"

#include "platform/platform.hpp"
#include "support/globals.hpp"
#include "support/texts.hpp"
#include "support/timgpool.hpp"

namespace {

// Every part gets its handle at its top-left corner, which the mirrored placements in draw count
// on.
timage loadpart(const std::string& path) {
    timage img = poolload(path);
    if (img) img_handle(img, 0, 0);
    return img;
}

// A missing part counts as size 0, so the box still lays out without it.
float width(const timage& img) { return img ? static_cast<float>(img->w) : 0.0f; }
float height(const timage& img) { return img ? static_cast<float>(img->h) : 0.0f; }

}  // namespace

void timgbox::load(const std::string& path) {
    const std::string base = stripext(path);
    const std::string ext = fileext(path);
    corner = loadpart(base + " c." + ext);
    side = loadpart(base + " s." + ext);
}

// The inside stops short by a corner's width at the left and right and a side's height at the top
// and bottom.
void timgbox::drawbg(float x, float y, float w, float h) const {
    const float cw = width(corner);
    const float sh = height(side);
    gfx_rect(x + cw, y + sh, w - 2 * cw, h - 2 * sh);
}

void timgbox::draw(float x, float y, float w, float h) const {
    const float cw = width(corner);
    const float ch = height(corner);
    const float sw = width(side);
    if (sw > 0) {
        // e and d are the straight spans between corners measured in side widths: a 100-wide box
        // with 10-wide corners and a 20-wide side gives e = 4.
        const float e = (w - 2 * cw) / sw;
        const float d = (h - 2 * ch) / sw;
        gfx_transform(0, e, 1);
        gfx_image(side, x + cw, y, 0);
        // Negative scales mirror the side for the bottom edge; the 90-degree turns lay it along
        // the left and right edges.
        gfx_transform(0, e, -1);
        gfx_image(side, x + cw, y + h, 0);
        gfx_transform(90, d, -1);
        gfx_image(side, x, y + ch, 0);
        gfx_transform(90, d, 1);
        gfx_image(side, x + w, y + ch, 0);
    }
    // Each corner is the top-left picture mirrored into place; the last call leaves the transform
    // unmirrored at scale 1.
    gfx_transform(0, -1, 1);
    gfx_image(corner, x + w, y, 0);
    gfx_transform(0, -1, -1);
    gfx_image(corner, x + w, y + h, 0);
    gfx_transform(0, 1, -1);
    gfx_image(corner, x, y + h, 0);
    gfx_transform(0, 1, 1);
    gfx_image(corner, x, y, 0);
}

void drawpanel(float x, float y, float w, float h, float opacity) {
    gfx_colour(0, 0, 0);
    gfx_alpha(opacity);
    if (box) box->drawbg(x, y, w, h);
    gfx_colour(255, 255, 255);
    gfx_alpha(1.0f);
    if (box) box->draw(x, y, w, h);
}
