// The heads-up display's layout: every group on the canvas at every size, where a player looks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/thudlayout.hpp"

namespace {

// The game's own pictures and texts: 80-pixel cells, five 24 x 96 gauges 30 apart, a 160
// pixel sky disc, 18-pixel lines.
thudsizes gamesizes() {
    thudsizes s;
    s.dayw = 60;
    s.skyw = 160;
    s.skyh = 81;
    s.textheight = 18;
    s.inventoryw = 320;
    s.inventoryh = 160;
    s.iconw = 32;
    s.metersw = 144;
    s.metersh = 96;
    s.rescuew = 170;
    return s;
}

struct tnamed {
    const char* name;
    tuirect r;
};

std::vector<tnamed> groups(const thudlayout& l) {
    return {{"day", l.day},         {"sky", l.sky},       {"inventory", l.inventory}, {"name", l.name},
            {"icons", l.icons},     {"meters", l.meters}, {"rescue", l.rescue}};
}

bool apart(const tuirect& a, const tuirect& b) {
    return a.right() <= b.x || b.right() <= a.x || a.bottom() <= b.y || b.bottom() <= a.y;
}

}  // namespace

TEST(HudLayout, EveryGroupStaysOnTheCanvasAndApartAtEveryScaleAndSize) {
    const std::vector<std::pair<int32_t, int32_t>> canvases = {
        {400, 300}, {640, 480}, {800, 700}, {1024, 300}, {1600, 1000}, {1920, 1080}, {3840, 2160}};
    for (const auto& [w, h] : canvases)
        for (const float scale : {0.5f, 0.75f, 1.0f, 1.5f, 2.0f}) {
            const thudlayout l = layouthud(w, h, scale, gamesizes());
            const std::string at = std::to_string(w) + "x" + std::to_string(h) + " at " + std::to_string(scale);
            EXPECT_LE(l.scale, scale) << at << ": never larger than asked";
            const auto all = groups(l);
            for (const auto& g : all) {
                EXPECT_GE(g.r.x * l.scale, 0) << g.name << " " << at;
                EXPECT_GE(g.r.y * l.scale, 0) << g.name << " " << at;
                EXPECT_LE(g.r.right() * l.scale, static_cast<float>(w) + 0.01f) << g.name << " " << at;
                EXPECT_LE(g.r.bottom() * l.scale, static_cast<float>(h) + 0.01f) << g.name << " " << at;
            }
            for (size_t i = 0; i < all.size(); ++i)
                for (size_t j = i + 1; j < all.size(); ++j)
                    EXPECT_TRUE(apart(all[i].r, all[j].r)) << all[i].name << " and " << all[j].name << " meet, " << at;
        }
}

TEST(HudLayout, TheAskedSizeHoldsWhereItFitsAndShrinksOnlyWhereItMust) {
    EXPECT_FLOAT_EQ(layouthud(800, 700, 1.0f, gamesizes()).scale, 1.0f);
    EXPECT_FLOAT_EQ(layouthud(1600, 1000, 2.0f, gamesizes()).scale, 2.0f);
    const float narrow = layouthud(800, 700, 2.0f, gamesizes()).scale;
    EXPECT_LT(narrow, 2.0f);
    EXPECT_GT(narrow, 1.0f) << "shrunk to what fits, not to the smallest size";
}

TEST(HudLayout, AWideCanvasCentresTheInventoryAndPutsTheMetersTopRight) {
    const thudlayout l = layouthud(1600, 1000, 1.0f, gamesizes());
    EXPECT_FLOAT_EQ(l.inventory.x + l.inventory.w / 2, 800);
    EXPECT_FLOAT_EQ(l.inventory.y, 10);
    EXPECT_FLOAT_EQ(l.meters.right(), 1590) << "right-aligned with the rescue line";
    EXPECT_FLOAT_EQ(l.rescue.right(), 1590);
    EXPECT_GT(l.rescue.y, l.meters.bottom());
    EXPECT_GT(l.name.y, l.inventory.bottom()) << "the chosen item's name under the grid";
}

// The rule every piece that must fit the canvas follows.
TEST(HudLayout, APieceFitsTheCanvasAtTheInterfaceSizeOrLess) {
    const struct {
        float ui, roomw, roomh, needw, needh, want;
    } cases[] = {
        {1.5f, 1600, 1000, 500, 200, 1.5f},  // room to spare: the player's size
        {2, 800, 700, 500, 200, 1.6f},       // too narrow: what the width allows
        {2, 1600, 300, 500, 200, 1.5f},      // too low: what the height allows
        {1, 20, 20, 500, 200, 0.1f},         // never below a tenth
        {1, -20, 0, 500, 200, 0.1f},         // margins wider than the canvas
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(fitscale(c.ui, c.roomw, c.roomh, c.needw, c.needh), c.want) << c.roomw << "x" << c.roomh;
}
