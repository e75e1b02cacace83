// Where the heads-up display's groups sit on a canvas of any size at any interface size.
#include "support/thudlayout.hpp"

#include <algorithm>

namespace {

constexpr float margin = 10;     // from the canvas's edges
constexpr float gap = 20;        // between two groups
constexpr float iconmargin = 6;  // between the inventory and the illness icons
constexpr float linegap = 4;     // between a group and the text line under it
// The display may take this share of the canvas's height; the world needs the rest.
constexpr float heightshare = 0.5f;

float leftwidth(const thudsizes& s) { return std::max(s.dayw + 2, s.skyw); }
float rightwidth(const thudsizes& s) { return std::max(s.metersw, s.rescuew); }
float middlewidth(const thudsizes& s) { return s.inventoryw + iconmargin + s.iconw; }

float neededwidth(const thudsizes& s) {
    return margin + leftwidth(s) + gap + middlewidth(s) + gap + rightwidth(s) + margin;
}

float neededheight(const thudsizes& s) {
    const float middle = s.inventoryh + linegap + s.textheight;
    const float right = s.metersh + linegap + s.textheight;
    return margin + std::max({middle, right, s.skyh + s.textheight}) + margin;
}

}  // namespace

float fitscale(float uiscale, float roomw, float roomh, float needw, float needh) {
    constexpr float smallest = 0.1f;
    const float fit = std::min(roomw / std::max(needw, 1.0f), roomh / std::max(needh, 1.0f));
    return std::max(smallest, std::min(uiscale, fit));
}

thudlayout layouthud(int32_t w, int32_t h, float uiscale, const thudsizes& s) {
    thudlayout l;
    const auto cw = static_cast<float>(std::max(w, 1)), ch = static_cast<float>(std::max(h, 1));
    l.scale = fitscale(uiscale, cw, ch * heightshare, neededwidth(s), neededheight(s));
    const float width = cw / l.scale;

    l.day = {margin + 2, margin, s.dayw, s.textheight};
    l.sky = {margin, l.day.bottom(), s.skyw, s.skyh};

    const float rightw = rightwidth(s);
    l.meters = {width - margin - s.metersw, margin, s.metersw, s.metersh};
    l.rescue = {width - margin - s.rescuew, l.meters.bottom() + linegap, s.rescuew, s.textheight};

    // Centred where the canvas has room, else pushed between its neighbours.
    const float lo = margin + leftwidth(s) + gap;
    const float hi = width - margin - rightw - gap - middlewidth(s);
    const float x = std::clamp((width - s.inventoryw) / 2, lo, std::max(lo, hi));
    l.inventory = {x, margin, s.inventoryw, s.inventoryh};
    l.icons = {l.inventory.right() + iconmargin, margin, s.iconw, s.inventoryh};
    l.name = {x, l.inventory.bottom() + linegap, s.inventoryw, s.textheight};
    return l;
}
