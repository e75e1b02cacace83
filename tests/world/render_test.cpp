// Painter's order of the render list, and whole frames drawn through the headless backend.
#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "creatures/tmeter.hpp"
#include "creatures/tplayerobj.hpp"
#include "environment/tquickmsg.hpp"
#include "fixtures/worldfixture.hpp"
#include "items/thover.hpp"
#include "items/titem.hpp"
#include "items/tmeth.hpp"
#include "objects/trockobj.hpp"
#include "objects/ttreeobj.hpp"
#include "support/pngfont.hpp"
#include "support/tev.hpp"
#include "support/timganim.hpp"
#include "support/timgbox.hpp"
#include "support/trnd.hpp"
#include "support/twin.hpp"
#include "world/tcam.hpp"
#include "world/train.hpp"
#include "world/trender.hpp"
#include "world/tworlddefs.hpp"

namespace {

// An object that notes its tag when it is drawn.
class ttagobj final : public tobj {
public:
    // One list shared by every ttagobj and kept across tests, so each check clears it just before
    // the draw it wants to observe; objects only append to it, in the order draw reaches them.
    static std::vector<int32_t>& drawn() {
        static std::vector<int32_t> list;
        return list;
    }
    int32_t tag = 0;
    tobjref newinstance() const override { return std::make_shared<ttagobj>(); }
    void draw() override { drawn().push_back(tag); }
};

// Only sortorder and y are set, the two values the expected orders in these tests depend on; x and
// the tile stay as a new object has them.
std::shared_ptr<ttagobj> tagged(int32_t tag, int32_t layer, float y) {
    auto o = std::make_shared<ttagobj>();
    o->tag = tag;
    o->sortorder = layer;
    o->y = y;
    return o;
}

// Fills a fresh list, orders it with sort and then sortbyorder, and draws it. The shared log is
// cleared after ordering and just before the draw, so the returned tags are exactly this draw's
// order.
std::vector<int32_t> painted(const std::vector<tobjref>& objects) {
    trender list;
    list.addarray(objects);
    list.sort();
    list.sortbyorder();
    ttagobj::drawn().clear();
    list.draw();
    return ttagobj::drawn();
}

struct tordercase {
    const char* what;
    std::vector<std::pair<int32_t, float>> objects;  // (layer, y), tagged 0, 1, 2, ...
    std::vector<int32_t> order;                       // tags as drawn
};

// Each object's tag is its place in the case. For the clamping case, layer -3 draws with layer 0
// and layer 9 with layer 7. Layer 0 then holds tag 3 (y 0) before tag 2 (y 3), and layer 7 holds
// tag 0 (y 1) before tag 1 (y 2), giving 3, 2, 0, 1.
TEST(RenderOrder, LayerFirstThenAscendingY) {
    const std::vector<tordercase> cases = {
        {"lower layer first, wherever it lies", {{1, -50.0f}, {0, 900.0f}}, {1, 0}},
        {"one layer by y", {{6, 30.0f}, {6, 10.0f}, {6, 20.0f}}, {1, 2, 0}},
        {"negative y ascending before positive",
         {{2, 5.0f}, {2, -1.5f}, {2, -300.0f}, {2, 0.0f}, {2, -2.0f}, {2, 1e6f}},
         {2, 4, 1, 3, 0, 5}},
        {"equal y keeps collection order", {{4, 7.0f}, {4, 7.0f}, {4, 7.0f}}, {0, 1, 2}},
        {"layers outside 0..7 draw with the nearest one", {{9, 1.0f}, {7, 2.0f}, {-3, 3.0f}, {0, 0.0f}},
         {3, 2, 0, 1}},
        {"fractions and a spread of magnitudes",
         {{3, 0.25f}, {3, 0.125f}, {3, 1024.5f}, {3, -0.0625f}, {3, 65536.0f}},
         {3, 1, 0, 2, 4}},
    };
    for (const auto& c : cases) {
        std::vector<tobjref> objects;
        for (size_t k = 0; k < c.objects.size(); ++k)
            objects.push_back(tagged(int32_t(k), c.objects[k].first, c.objects[k].second));
        // The case's name goes into the failure message, so a mismatch shows which ordering rule
        // broke.
        EXPECT_EQ(painted(objects), c.order) << c.what;
    }
}

// The expected order comes from a stable sort by (layer, y), so objects with equal y must also
// keep their collection order in the list's own sort. Seed 7 makes the 3000 objects the same on
// every run.
TEST(RenderOrder, ManyObjectsMatchAComparisonSort) {
    trnd r(7);
    std::vector<tobjref> objects;
    for (int32_t k = 0; k < 3000; ++k)
        objects.push_back(tagged(k, r.rndint(8), r.rndfloat(20000.0f) - 10000.0f));
    auto expected = objects;
    std::stable_sort(expected.begin(), expected.end(), [](const tobjref& a, const tobjref& b) {
        return a->sortorder != b->sortorder ? a->sortorder < b->sortorder : a->y < b->y;
    });
    std::vector<int32_t> tags;
    // The expected vector holds the same pointers, so casting back to ttagobj reads each object's
    // tag.
    for (const auto& o : expected) tags.push_back(std::static_pointer_cast<ttagobj>(o)->tag);
    EXPECT_EQ(painted(objects), tags);
}

// Capacity grows in steps of 16. Five entries take 16 slots, and twenty more bring the count to 25
// and the capacity to 32. Clear resets only the count and keeps the slots for reuse, while release
// gives them up.
TEST(RenderOrder, StorageGrowsInStepsAndIsReused) {
    trender list;
    // Five copies of one pointer: the list counts entries, not distinct objects.
    std::vector<tobjref> five(5, tagged(0, 0, 0));
    list.addarray(five);
    EXPECT_EQ(list.count, 5);
    EXPECT_EQ(list.o.capacity(), 16u);
    list.addarray(std::vector<tobjref>(20, five[0]));
    EXPECT_EQ(list.count, 25);
    EXPECT_EQ(list.o.capacity(), 32u);  // 25 rounded down to 16, plus 16
    list.clear();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.o.capacity(), 32u);
    list.release();
    EXPECT_EQ(list.o.capacity(), 0u);
}

// A world of 40 x 40 flat tiles on an 800 x 700 canvas, with the display parts in place.
class Frame : public tworldtest {
protected:
    // The fixture's platform is read as the headless backend, whose draws vector records every
    // draw call.
    theadless& hl() { return static_cast<theadless&>(plat()); }

    // The canvas centre (cw, ch) is half its size, 400 by 350, which the pause box and map tests
    // measure against. Brightness 200 is the daylight the sea tint must show. Running 1 and
    // mapshown 0 keep the pause box and the map out of ordinary frames.
    void SetUp() override {
        tworldtest::SetUp();
        loadtiles(2);
        grid(40, 40);
        canvas = std::make_shared<tcan>();
        canvas->w = 800;
        canvas->h = 700;
        canvas->cw = 400;
        canvas->ch = 350;
        cam = std::make_shared<tcam>();
        input = std::make_shared<tevs>();
        renderlist = std::make_shared<trender>();
        font = std::make_shared<pngfont>();
        box = std::make_shared<timgbox>();
        worlddefs().wateranim = std::make_shared<timganim2>();
        // The water animation gets a real image, so the first draw record, the sea, can be matched
        // against it by identity.
        worlddefs().wateranim->img = img_create(64, 64, 1, 0);
        game->setcmax();
        game->brightness = 200;
        running = 1;
        mapshown = 0;
    }

    void revealall() {
        for (auto& column : game->g)
            for (auto& t : column) t.revealed = 1;
    }

    // Clears the record first, so each call returns only the draws of one game->draw().
    std::vector<tdrawrecord> frame() {
        hl().draws.clear();
        game->draw();
        return hl().draws;
    }

    // Tile draws are recognised by image identity against every tile texture; a record without an
    // image does not count.
    static bool istile(const tdrawrecord& d) {
        for (const auto& t : ttiletex::list())
            if (d.img && d.img == t->img) return true;
        return false;
    }
};

// Keying tile draws by their 64-unit cell counts each visible tile once. Hiding one tile must
// remove exactly that tile from the block.
TEST_F(Frame, SeaFirstThenOnlyTheVisibleRevealedTiles) {
    revealall();
    game->g[3][4].revealed = 0;
    const auto draws = frame();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws[0].op, tdrawop::tile);
    EXPECT_EQ(draws[0].img, worlddefs().wateranim->img);
    EXPECT_EQ(draws[0].state.r, 200);  // the daylight tints the world

    std::set<std::pair<int, int>> tiles;
    for (const auto& d : draws)
        if (d.op == tdrawop::image && istile(d)) tiles.insert({int(d.x) / 64, int(d.y) / 64});
    // 800 x 700 at zoom 1 and a 64-unit grid: columns 0..13 and rows 0..11, one left hidden.
    EXPECT_EQ(tiles.size(), 14u * 12u - 1u);
    EXPECT_FALSE(tiles.count({3, 4}));
    for (const auto& [c, r] : tiles) {
        EXPECT_LE(c, 13);
        EXPECT_LE(r, 11);
    }
}

// At zoom 0.05 the view limits become 800 / 0.05 = 16000 and 700 / 0.05 = 14000 units. Both are
// far beyond the 40 x 64 = 2560-unit island, so all 1600 tiles must be drawn.
TEST_F(Frame, ZoomedOutTheWholeIslandIsVisible) {
    revealall();
    cam->setzoom(0.05f);
    cmaxx = int32_t(800 / 0.05f);  // what setcmax gives once it reads the camera's zoom
    cmaxy = int32_t(700 / 0.05f);
    size_t tiles = 0;
    for (const auto& d : frame())
        if (d.op == tdrawop::image && istile(d)) ++tiles;
    EXPECT_EQ(tiles, 40u * 40u);
}

// The expected order is 3, 2, 5, 1. The layer-0 object draws first, then layer 6 by y: tag 2 on
// row 1, the bucket's tag 5 at y 320, then tag 1 on row 9. Tag 4 lies far outside the view and tag
// 6 sits on the hidden tile 20, 20, so neither is drawn.
TEST_F(Frame, ObjectsOfVisibleRevealedTilesAndTheBucketAreDrawnInLayers) {
    revealall();
    game->g[20][20].revealed = 0;
    auto add = [&](int c, int r, int32_t tag, int32_t layer) {
        auto o = tagged(tag, layer, 0);
        o->copyfrom(nullptr, game->g[c][r], c, r, 0);
        o->sortorder = layer;
        return o;
    };
    add(2, 9, 1, 6);    // low on the screen, upper layer
    add(2, 1, 2, 6);
    add(5, 5, 3, 0);    // river layer: below everything
    add(30, 30, 4, 0);  // outside the view
    auto b1 = tagged(5, 6, 5 * 64.0f);
    b1->ox = 1, b1->oy = 5;
    auto b2 = tagged(6, 6, 0);
    b2->ox = 20, b2->oy = 20;  // hidden tile
    // Bucket objects sit in no tile's list. Only their ox and oy tie them to a tile, and b1's y is
    // set directly because no copyfrom runs for them.
    game->bucket.o = {b1, b2};
    ttagobj::drawn().clear();
    frame();
    EXPECT_EQ(ttagobj::drawn(), (std::vector<int32_t>{3, 2, 5, 1}));
}

// The tree is not a ttagobj and logs no tag, so the render list count alone shows it is dropped
// once the zoom reaches 0.2. The tagged object draws at both zooms.
TEST_F(Frame, TreesLeaveTheViewAtZoomPointTwoAndBelow) {
    revealall();
    std::make_shared<ttreeobj>()->copyfrom(nullptr, game->g[3][3], 3, 3, 0);
    tagged(7, 6, 0)->copyfrom(nullptr, game->g[4][4], 4, 4, 0);
    for (const float zoom : {0.21f, 0.2f}) {
        cam->setzoom(zoom);
        ttagobj::drawn().clear();
        frame();
        EXPECT_EQ(renderlist->count, zoom > 0.2f ? 2 : 1) << "zoom " << zoom;
        EXPECT_EQ(ttagobj::drawn(), std::vector<int32_t>{7});
    }
}

TEST_F(Frame, PauseBoxOnlyWhilePaused) {
    // Counts the pause box by its look: a black rectangle drawn at alpha 0.9.
    auto boxes = [&] {
        size_t n = 0;
        for (const auto& d : frame())
            if (d.op == tdrawop::rect && d.state.r == 0 && d.state.g == 0 && d.state.b == 0 &&
                std::abs(d.state.alpha - 0.9f) < 1e-6f)
                ++n;
        return n;
    };
    // Running is 1 from SetUp, so no box is drawn; setting it to 0 pauses the game.
    EXPECT_EQ(boxes(), 0u);
    running = 0;
    EXPECT_EQ(boxes(), 1u);
}

// The box's middle, x + w / 2 in interface units, times the scale must land on the canvas centre
// 400. At scale 2 that means a middle of 200, and at scale 0.5 a middle of 800.
TEST_F(Frame, PauseBoxStaysCentredAtAnyInterfaceSize) {
    running = 0;
    for (float scale : {1.0f, 2.0f, 0.5f}) {
        settings.uiscale = scale;
        settings.uiscaleinv = 1.0f / scale;
        bool found = false;
        for (const auto& d : frame()) {
            if (d.op != tdrawop::rect || d.state.r != 0 || std::abs(d.state.alpha - 0.9f) > 1e-6f) continue;
            found = true;
            EXPECT_FLOAT_EQ(d.state.uiscale, scale);
            EXPECT_FLOAT_EQ((d.x + d.w / 2) * scale, 400) << scale;
        }
        EXPECT_TRUE(found) << scale;
    }
    // Settings is shared by all tests, so the scale goes back to 1. Every check above is an
    // EXPECT, so this reset runs even when one fails.
    settings.uiscale = settings.uiscaleinv = 1.0f;
}

TEST_F(Frame, MapOverlayShowsLandWithRiversAndOnlyRevealedTiles) {
    // Only columns 10 to 14 and rows 20 to 22 get land, so the map image is cut to that block at
    // one pixel per tile: 5 by 3.
    auto land = ttiletex::list()[1];
    for (int c = 10; c <= 14; ++c)
        for (int r = 20; r <= 22; ++r) game->g[c][r].tex = land;
    game->g[12][21].revealed = 1;
    game->g[13][21].revealed = 1;
    // Defines an object type with id 20 from config text, so a river piece exists to place on a
    // revealed land tile.
    tobj::init(text("[objects]\nnew=river\nid=20\n"));
    tobj::newcopy(tobj::defs()[0], game->g[13][21], 13, 21, 0);
    ttileobj::makemap();
    ASSERT_TRUE(ttileobj::mapimg);
    EXPECT_EQ(ttileobj::mapimg->w, 5);
    EXPECT_EQ(ttileobj::mapimg->h, 3);
    EXPECT_FLOAT_EQ(ttileobj::mapscale, 60.0f);
    tpixmap p = img_lock(ttileobj::mapimg, 0);
    // Pixel address: row j at pitch bytes per row, four bytes per pixel. Pixel (2, 1) is tile 12,
    // 21 and pixel (3, 1) is tile 13, 21.
    auto px = [&](int i, int j) { return p.pixels + j * p.pitch + i * 4; };
    EXPECT_EQ(px(2, 1)[0], uint8_t(land->col[0]));
    EXPECT_EQ(px(2, 1)[3], 255);
    EXPECT_EQ(px(3, 1)[0], 0);  // the river shows cyan
    EXPECT_EQ(px(3, 1)[1], 255);
    EXPECT_EQ(px(3, 1)[2], 255);
    // Not yet seen: the mist's one colour, whatever lies there.
    EXPECT_EQ(std::vector<int>({px(0, 0)[0], px(0, 0)[1], px(0, 0)[2], px(0, 0)[3]}),
              std::vector<int>({ttileobj::mist[0], ttileobj::mist[1], ttileobj::mist[2], 255}));
    // The image is unlocked before the frame, which draws this same image.
    img_unlock(ttileobj::mapimg, 0);

    // Tile 12, 21 is map pixel (2, 1), the middle of the 5 by 3 image.
    putplayer(12, 21);
    mapshown = 1;
    bool drawn = false, marker = false;
    for (const auto& d : frame()) {
        if (d.img == ttileobj::mapimg) {
            drawn = true;
            EXPECT_FLOAT_EQ(d.x, 400);
            EXPECT_FLOAT_EQ(d.y, 400);
            EXPECT_FLOAT_EQ(d.state.scalex, 60);
        }
        // The player's mark sits on its own map pixel, the middle one of the picture.
        if (d.op == tdrawop::rect && d.state.r == 255 && d.state.g == 0) {
            marker = true;
            // Both expected coordinates work out to 398. (2.5 - 2) x 60 = 30 puts pixel 2's edge
            // half a pixel from the picture's middle, and + 30 returns to that pixel's middle. The
            // mark therefore sits at the picture's middle plus the fixed -2 and +48.
            EXPECT_FLOAT_EQ(d.x, 400 - 2 - (2.5f - 2) * 60 + 30);
            EXPECT_FLOAT_EQ(d.y, 350 + 48 - (1.5f - 1) * 60 + 30);
        }
    }
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(marker);
}

// For each daylight the hidden tile draws only as the mist image, never as ground. The mist is
// tinted channel by channel: at daylight 130 each mist channel is scaled by 130 / 255 and
// truncated.
TEST_F(Frame, UnexploredTilesWearAMistThatTakesTheDaylight) {
    revealall();
    game->g[3][4].revealed = 0;
    for (const float daylight : {255.0f, 130.0f, 24.0f}) {
        game->brightness = daylight;
        std::vector<tdrawrecord> mist;
        for (const auto& d : frame()) {
            if (d.op == tdrawop::image && d.img && d.img == ttileobj::mistimg) mist.push_back(d);
            const bool hidden = int(d.x) / 64 == 3 && int(d.y) / 64 == 4;
            EXPECT_FALSE(istile(d) && hidden) << "the hidden ground shows";
        }
        ASSERT_EQ(mist.size(), 1u) << daylight;
        EXPECT_EQ(int(mist[0].x) / 64, 3);
        EXPECT_EQ(int(mist[0].y) / 64, 4);
        const std::vector<int> shaded = {int(float(ttileobj::mist[0]) * daylight / 255), int(float(ttileobj::mist[1]) * daylight / 255),
                                         int(float(ttileobj::mist[2]) * daylight / 255)};
        EXPECT_EQ(std::vector<int>({mist[0].state.r, mist[0].state.g, mist[0].state.b}), shaded) << daylight;
    }
}

// At daylight 255 and 130 no light is drawn. At 60 and 24 the light is drawn with blend 4, at the
// player's position shifted by the camera, and at daylight under 50 its red must exceed 60. The
// tile's light value stays 0 throughout.
TEST_F(Frame, AtNightASoftLightAroundTheCastawayOnlyIsDrawn) {
    revealall();
    player = std::make_shared<tplayerobj>();
    player->ox = player->oy = 5;
    player->x = 5 * 64 + 32;
    player->y = 5 * 64 + 32;
    for (const float daylight : {255.0f, 130.0f, 60.0f, 24.0f}) {
        game->brightness = daylight;
        const auto draws = frame();
        const auto light = std::find_if(draws.begin(), draws.end(), [](const tdrawrecord& d) { return d.img && d.img == tplayerobj::nightlight; });
        if (daylight >= 120) {
            EXPECT_EQ(light, draws.end()) << "no light by day, " << daylight;
            continue;
        }
        ASSERT_NE(light, draws.end()) << daylight;
        EXPECT_EQ(light->state.blend, 4) << "added to the ground below";
        EXPECT_FLOAT_EQ(light->x, cam->x + player->x);
        EXPECT_FLOAT_EQ(light->y, cam->y + player->y);
        EXPECT_GT(light->state.r, daylight < 50 ? 60 : 0);
        EXPECT_EQ(game->g[5][5].light, 0) << "drawing only: no light for the rules";
    }
}

// With no land in the grid, makemap leaves no image, and a frame with the map shown must still
// finish.
TEST_F(Frame, AnIslandWithoutLandHasNoMapAndDrawsNone) {
    ttileobj::makemap();
    EXPECT_FALSE(ttileobj::mapimg);
    mapshown = 1;
    EXPECT_NO_FATAL_FAILURE(frame());
}

TEST_F(Frame, OtherPartsAreDrawnInFrameOrder) {
    // The hover box starts empty each frame, the rain comes after the world's objects, the
    // castaway's interface after it, then the modes, and the hover box a mode filled is drawn
    // last of all.
    const timage glyph = img_create(8, 8, 1, 0);
    // Only 'a' has a glyph, and both "stale" and the mode's "a" contain an 'a'. A single glyph
    // draw, and it the last one, proves the stale hover was dropped and the mode's hover was drawn
    // at the very end.
    font->img['a'] = glyph;
    input->x = 700, input->y = 600;  // away from the sky clock
    game->hover->add("stale", 0xFFFFFF);
    auto gauge = std::make_shared<tmeter>();
    gauge->img = img_create(24, 96, 1, 0);
    gauge->ma = 100;
    gauge->pos = gauge->lo = 50;
    player = std::make_shared<tplayerobj>();
    player->meters.push_back(gauge);
    // One raindrop with its own image, so the rain's draw can be found by that image.
    game->rain->img = img_create(2, 3, 1, 0);
    game->rain->d.assign(1, traindrop{100, 200, 0, 30, -10});
    game->rain->count = 1;
    std::vector<std::string> calls;
    size_t modesat = 0;
    // The address of this static byte goes to the fourth callback together with the lambda; the
    // other three callbacks are empty.
    static const char tag = 0;
    game->meth->add(tmethfn(), tmethfn(), tmethfn(), tmethfn(&tag, [&] {
        calls.push_back(game->hover->showing() ? "modes, stale hover" : "modes");
        // Notes how many draws came before the mode ran, so the interface can be shown to come
        // earlier.
        modesat = hl().draws.size();
        game->hover->add("a", 0xFFFFFF);
    }));
    const auto draws = frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"modes"}));
    auto at = [&](const timage& img) {
        // Returns the index of the first draw with the image, or draws.size() when there is none;
        // the ASSERTs below reject that case.
        return static_cast<size_t>(std::find_if(draws.begin(), draws.end(), [&](const tdrawrecord& d) { return d.img == img; }) - draws.begin());
    };
    const size_t rainat = at(game->rain->img), interfaceat = at(gauge->img);
    ASSERT_LT(rainat, draws.size());
    ASSERT_LT(interfaceat, draws.size());
    EXPECT_LT(rainat, interfaceat);
    EXPECT_LT(interfaceat, modesat);
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back().img, glyph);
    EXPECT_EQ(std::count_if(draws.begin(), draws.end(), [&](const tdrawrecord& d) { return d.img == glyph; }), 1);
}

// At 13:07:59 the tooltip must read 13:07, so seconds are dropped, not rounded. The sky disc is a
// 100 by 100 image with half sizes 50: x 300 lies off it and (50, 30) lies on it.
TEST_F(Frame, TimeTooltipOverTheSkyClock) {
    worlddefs().skyimg = img_create(100, 100, 1, 0);
    worlddefs().skyhalfw = worlddefs().skyhalfh = 50;
    tplayerobj::cls().msgtime = "Time ";
    game->time = 13 * 3600 + 7 * 60 + 59;
    input->x = 300;
    frame();
    EXPECT_FALSE(game->hover->showing());
    input->x = 50, input->y = 30;
    frame();
    // The sky is cleared before the ASSERT, so a failure cannot leave it set for later tests.
    worlddefs().skyimg = nullptr;
    worlddefs().skyhalfw = worlddefs().skyhalfh = 0;
    ASSERT_EQ(game->hover->txt.size(), 1u);
    EXPECT_EQ(game->hover->txt[0], "Time 13:07");
    EXPECT_EQ(game->hover->col[0], 0xFFFFFF);
}

}  // namespace

namespace {

// The screen corners of a tile's picture: a 64-unit square at the tile's origin, turned by the
// grid rotation and scaled by the zoom (the drawing position itself is not turned).
std::array<std::pair<float, float>, 4> picturecorners(const tgame& w, const ttileobj& t) {
    // The rotation is converted from degrees to radians. The square is turned about its own
    // origin, which stays where camera plus tile place it, and everything is scaled by the zoom.
    // At rot 0 and zoom 1, a tile at (64, 0) with the camera at 0 gives corners (64, 0), (128, 0),
    // (128, 64), (64, 64).
    const double turn = double(w.rot) * 3.14159265358979323846 / 180.0;
    const float cs = float(std::cos(turn)), sn = float(std::sin(turn)), z = cam->zoom;
    const float ox = (cam->x + t.x) * z, oy = (cam->y + t.y) * z;
    std::array<std::pair<float, float>, 4> out;
    const float uv[4][2] = {{0, 0}, {64, 0}, {64, 64}, {0, 64}};
    for (int k = 0; k < 4; ++k)
        out[size_t(k)] = {ox + z * (cs * uv[k][0] - sn * uv[k][1]), oy + z * (sn * uv[k][0] + cs * uv[k][1])};
    return out;
}

// Whether a picture overlaps the rectangle (x0, y0)-(x1, y1) by more than `by` pixels on every
// separating axis (the rectangle's and the turned square's).
bool overlaps(const std::array<std::pair<float, float>, 4>& q, float x0, float y0, float x1, float y1,
              float by) {
    // The rectangle's corners run in the same order as the square's.
    const std::array<std::pair<float, float>, 4> rect = {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
    const float ex = q[1].first - q[0].first, ey = q[1].second - q[0].second;
    // Four axes: the rectangle's two, the square's first edge and its perpendicular. Two convex
    // quadrilaterals meet only if their projections overlap on every one of these.
    const std::pair<float, float> axes[] = {{1, 0}, {0, 1}, {ex, ey}, {-ey, ex}};
    for (const auto& axis : axes) {
        // Plain copies: clang before 16 cannot capture structured bindings in a lambda.
        const float ax = axis.first, ay = axis.second;
        // The axes are not unit length, so each projection divides by the axis length to measure
        // overlap in pixels.
        const float len = std::hypot(ax, ay);
        auto span = [&](const auto& pts) {
            // Start values wider than any screen coordinate, replaced by the first corner.
            float lo = 1e30f, hi = -1e30f;
            for (const auto& [px, py] : pts) {
                const float d = (px * ax + py * ay) / len;
                lo = std::min(lo, d), hi = std::max(hi, d);
            }
            return std::pair<float, float>{lo, hi};
        };
        const auto [qa, qb] = span(q);
        const auto [ra, rb] = span(rect);
        // An overlap of `by` or less, including edges that only touch, counts as apart, so tiles
        // that merely graze the canvas are not required to draw.
        if (std::min(qb, rb) - std::max(qa, ra) <= by) return false;
    }
    return true;
}

}  // namespace

// The rotation follows each layout's shear: rot = -atan2(ofsx, szx) in degrees, which is 0 for the
// flat grid and about 10.1 for the 62 / -11 one. Every tile whose turned picture meets the 800 by
// 700 canvas by more than 0.01 pixel must be drawn. This is checked across five zooms and ten
// camera positions, six of them from seed 5.
TEST_F(Frame, EveryTileWhosePictureMeetsTheCanvasIsDrawn) {
    struct tlayout {
        float szx, szy, ofsy, ofsx;
    };
    // Flat, the shipped sheared grid one unit under the picture, and a strongly sheared one.
    const tlayout layouts[] = {{64, 64, 0, 0}, {62, 62, 11, -11}, {48, 40, 20, -6}};
    std::vector<std::pair<float, float>> views = {{0, 0}, {40, -10.5f}, {-31.7f, -20.1f}, {-500.45f, -640.8f}};
    trnd r(5);
    for (int k = 0; k < 6; ++k) views.push_back({-r.rndfloat(1500), -r.rndfloat(1500)});
    for (const tlayout& l : layouts) {
        game->szx = l.szx, game->szy = l.szy, game->ofsy = l.ofsy, game->ofsx = l.ofsx;
        game->rot = float(-std::atan2(l.ofsx, l.szx) * 180.0 / 3.14159265358979323846);
        // The grid is resized after the layout changes and revealed afterwards, so every tile of
        // the resized grid can draw.
        game->setgridsize(40, 40);
        revealall();
        for (const float zoom : {1.0f, 2.0f, 0.5f, 1.37f, 3.3f}) {
            cam->setzoom(zoom);
            for (const auto& [vx, vy] : views) {
                cam->x = vx, cam->y = vy;
                // Draws are keyed by position, which is camera plus tile position before zoom, the
                // same key the checks below compute.
                std::set<std::pair<float, float>> drawn;
                for (const auto& d : frame())
                    if (d.op == tdrawop::image && istile(d)) drawn.insert({d.x, d.y});
                int missing = 0, far = 0;
                // The start values lie outside the 40 by 40 range, so the first required tile sets
                // the block.
                int32_t c0 = 40, c1 = -1, r0 = 40, r1 = -1;  // the tiles that must show
                for (const auto& column : game->g)
                    for (const ttileobj& t : column) {
                        if (!overlaps(picturecorners(*game, t), 0, 0, 800, 700, 0.01f)) continue;
                        c0 = std::min(c0, t.ox), c1 = std::max(c1, t.ox);
                        r0 = std::min(r0, t.oy), r1 = std::max(r1, t.oy);
                        missing += drawn.count({cam->x + t.x, cam->y + t.y}) == 0;
                    }
                // On the flat grid nothing more than two lines beyond them is drawn: the block is
                // the view's, not the grid's. (A sheared view is a slanted area of the grid, and
                // the block around it takes in tiles at its corners.)
                for (const auto& column : game->g)
                    for (const ttileobj& t : column)
                        if (l.ofsx == 0 && l.ofsy == 0 && drawn.count({cam->x + t.x, cam->y + t.y}))
                            far += t.ox < c0 - 2 || t.ox > c1 + 2 || t.oy < r0 - 2 || t.oy > r1 + 2;
                EXPECT_EQ(missing, 0) << "layout " << l.szx << "/" << l.ofsy << " zoom " << zoom
                                      << " view " << vx << ", " << vy;
                EXPECT_EQ(far, 0) << "layout " << l.szx << "/" << l.ofsy << " zoom " << zoom
                                  << " view " << vx << ", " << vy;
            }
        }
    }
}

// At scale 2 the disc's rows double to 60 through 162, so y 58 and 164 miss it while 62 and 160
// hit it. x stays on the disc's centre column at 50 per unit of scale.
TEST_F(Frame, TimeTooltipCoversTheDrawnDisc) {
    worlddefs().skyimg = img_create(100, 100, 1, 0);
    worlddefs().skyhalfw = worlddefs().skyhalfh = 50;
    textheight = 20;  // the disc hangs below the day counter's line: y 30 to 81
    tplayerobj::cls().msgtime = "Time ";
    struct tcase {
        float scale;
        int32_t y;
        bool shown;
    };
    const tcase cases[] = {{1, 28, false}, {1, 31, true}, {1, 79, true}, {1, 82, false},
                           {2, 58, false}, {2, 62, true}, {2, 160, true}, {2, 164, false}};
    for (const tcase& c : cases) {
        settings.setuiscale(c.scale);
        input->x = int32_t(50 * c.scale), input->y = c.y;
        frame();
        EXPECT_EQ(game->hover->txt.size(), c.shown ? 1u : 0u) << "y " << c.y << " at scale " << c.scale;
    }
    // The scale and the sky are put back because both are shared with later tests.
    settings.setuiscale(1);
    worlddefs().skyimg = nullptr;
    worlddefs().skyhalfw = worlddefs().skyhalfh = 0;
}

namespace {

// An object whose tile line puts more objects on its own tile, each noting that its line ran.
class tgrowobj final : public tobj {
public:
    // Counts how many times this object's tile line was drawn.
    int32_t lines = 0;
    int32_t adds = 0;  // objects still to add
    tobjref newinstance() const override { return std::make_shared<tgrowobj>(); }
    // Each call advances the line position by 10 and appends `adds` new objects, whose own adds is
    // 0, to the tile list being walked.
    void drawtileinfo(int32_t& y) override {
        ++lines;
        y += 10;
        for (; adds > 0; --adds) game->g[ox][oy].o.push_back(std::make_shared<tgrowobj>());
    }
};

}  // namespace

// Forty objects are appended from inside the walk, enough to move the list's storage. Finding 41
// objects with one line each shows the pass reaches the appended objects and survives the move.
TEST_F(Frame, TileLinesRunOnTheLiveList) {
    revealall();
    putplayer(3, 3);
    auto first = std::make_shared<tgrowobj>();
    first->copyfrom(nullptr, game->g[3][3], 3, 3, 0);
    first->adds = 40;  // enough to move the list's storage
    frame();
    const auto& list = game->g[3][3].o;
    ASSERT_EQ(list.size(), 41u);
    for (const auto& o : list) EXPECT_EQ(std::static_pointer_cast<tgrowobj>(o)->lines, 1);
}

// Item 10 "Stick" and item 11 "Rock" each hold one 'k'. The counts 1, 2, 0, 0 fit the first of
// each pair being a place in the definitions list rather than an id: 0 and 1 name the pushed
// items, and 2 and -1 name none.
TEST_F(Frame, TheMaterialsLineNamesTheItemAtTheDefinitionsPlace) {
    // Only "k" has a glyph, so each drawn glyph is one "k" of a name.
    const timage glyph = img_create(8, 8, 1, 0);
    font->img['k'] = glyph;
    for (const auto& [id, name] : std::vector<std::pair<int32_t, std::string>>{{10, "Stick"}, {11, "Rock"}}) {
        auto d = std::make_shared<titem>();
        d->id = id;
        d->name = name;
        titem::itemdefs().push_back(d);
    }
    struct tcase {
        std::vector<int32_t> pairs;
        long ks;
    };
    for (const auto& c : std::vector<tcase>{{{1, 2}, 1}, {{0, 1, 1, 4}, 2}, {{2, 3}, 0}, {{-1, 3}, 0}}) {
        game->allmaterial = c.pairs;
        const auto draws = frame();
        EXPECT_EQ(std::count_if(draws.begin(), draws.end(), [&](const tdrawrecord& d) { return d.img == glyph; }), c.ks)
            << "pairs " << c.pairs[0];
    }
}
