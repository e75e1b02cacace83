// The bitmap font cut from a generated glyph picture and its colour-coded map.
#include "fixtures/supportfixture.hpp"
#include "support/pngfont.hpp"
#include "support/timgpool.hpp"

namespace {

// Cells of a one-row font: 'A' 3 wide, a gap, 'B' 2 wide, a gap, ' ' 2 wide; all 5 high.
// 'A' leaves its top row empty, the space is blank.
struct tcell {
    int32_t code, x, w;
};
const tcell rowcells[] = {{'A', 0, 3}, {'B', 4, 2}, {' ', 7, 2}};

// Returns the cell whose columns x to x + w - 1 hold x, or nullptr for the gap columns 3 and 6 and
// anything past 8; for example x = 4 gives 'B' and x = 3 gives nothing.
const tcell* cellat(int32_t x) {
    for (const auto& c : rowcells) {
        if (x >= c.x && x < c.x + c.w) return &c;
    }
    return nullptr;
}

class Font : public tsupportfixture {
protected:
    // Writes "<name>.png" and "<name> d.png"; tall puts the cells in a column instead.
    std::string savefont(const std::string& name, bool tall) {
        // The tall layout swaps the sides, so the same three cells run down a 5 x 9 picture
        // instead of across a 9 x 5 one.
        const int32_t w = tall ? 5 : 9, h = tall ? 9 : 5;
        auto along = [tall](int32_t x, int32_t y) { return tall ? y : x; };
        auto across = [tall](int32_t x, int32_t y) { return tall ? x : y; };
        // The map marks each cell with its character code in byte 0 at full alpha; gap pixels are
        // left as the fill finds them.
        savepicture(name + " d.png", w, h, [&](int32_t x, int32_t y, uint8_t* p) {
            const tcell* c = cellat(along(x, y));
            // In the column layout only the first w columns of a cell are marked, so 'B' covers
            // columns 0 and 1 of rows 4 and 5.
            if (!c || (tall && across(x, y) >= c->w)) return;
            if (!tall && across(x, y) >= 5) return;
            p[0] = static_cast<uint8_t>(c->code);
            p[3] = 255;
        });
        // The glyph picture fills 'A' and 'B' only, with 255 in byte 0, the code in byte 1 and
        // full alpha; across == 0 keeps the first row (or column) of 'A' empty.
        return savepicture(name + ".png", w, h, [&](int32_t x, int32_t y, uint8_t* p) {
            const tcell* c = cellat(along(x, y));
            if (!c || c->code == ' ') return;
            if (c->code == 'A' && across(x, y) == 0) return;
            p[0] = 255;
            p[1] = static_cast<uint8_t>(c->code);
            p[3] = 255;
        });
    }
};

}  // namespace

TEST_F(Font, ScansAGlyphRow) {
    pngfont f;
    ASSERT_EQ(f.load(savefont("row", false), 1), 1);
    ASSERT_TRUE(f.img['A'] && f.img['B'] && f.img[' ']);
    EXPECT_EQ(f.img['A']->w, 3);
    // hs['A'] of 1 keeps the row cut off above 'A', and draw adds it back to y.
    EXPECT_EQ(f.img['A']->h, 4) << "the empty top row is cut off";
    EXPECT_EQ(f.hs['A'], 1);
    EXPECT_EQ(f.img['B']->h, 5);
    EXPECT_EQ(f.img[' ']->w, 2) << "a blank glyph keeps its cell";
    EXPECT_FALSE(f.img['C']);
    EXPECT_EQ(f.maxw, 3);
    EXPECT_EQ(f.maxh, 5);

    EXPECT_EQ(f.width("AB"), 3 + 1 + 2);
    EXPECT_EQ(f.width("A C\xFF"), 3 + 1 + 2) << "characters without a glyph are skipped";
    // Each glyph counts its width plus the spacing w and one spacing comes off the total, so "AB"
    // is (3 + 1) + (2 + 1) - 1 = 6 and an empty text is -1.
    EXPECT_EQ(f.width(""), -1);

    hl().draws.clear();
    // 'x' has no glyph, so it is neither drawn nor advanced over: 'A' lands at (10, 20 + 1) and
    // 'B' at 10 + 3 + 1 = 14.
    f.draw("AxB", 10, 20);
    ASSERT_EQ(hl().draws.size(), 2u);
    EXPECT_EQ(hl().draws[0].img, f.img['A']);
    EXPECT_FLOAT_EQ(hl().draws[0].x, 10);
    EXPECT_FLOAT_EQ(hl().draws[0].y, 21);
    EXPECT_FLOAT_EQ(hl().draws[1].x, 14);
    EXPECT_FLOAT_EQ(hl().draws[1].y, 20);

    hl().draws.clear();
    // The x scale 2 widens the advance to (3 + 1) * 2 = 8, and the y scale 3 turns the offset of
    // 'A' into 3.
    f.scaledraw("AB", 0, 0, 2, 3);
    EXPECT_FLOAT_EQ(hl().draws[0].y, 3);
    EXPECT_FLOAT_EQ(hl().draws[1].x, 8);
    hl().draws.clear();
    f.drawh("AB", 5, 0);
    EXPECT_FLOAT_EQ(hl().draws[1].y, 4);
}

TEST_F(Font, ScansAGlyphColumn) {
    pngfont f;
    ASSERT_EQ(f.load(savefont("column", true), 0), 1);
    ASSERT_TRUE(f.img['A'] && f.img['B'] && f.img[' ']);
    EXPECT_EQ(f.img['A']->w, 3);
    EXPECT_EQ(f.img['A']->h, 3);
    EXPECT_EQ(f.img['B']->h, 2);
    EXPECT_EQ(f.maxh, 3);
    EXPECT_EQ(f.hs['A'], 0);
}

TEST_F(Font, FailedLoadKeepsTheFont) {
    pngfont f;
    ASSERT_EQ(f.load(savefont("row", false), 1), 1);
    const timage a = f.img['A'];
    // The scratch directory starts empty, so this file does not exist and the load returns 0.
    EXPECT_EQ(f.load(temp("nothing.png"), 4), 0);
    savepicture("odd d.png", 4, 4, [](int32_t, int32_t, uint8_t* p) { p[3] = 255; });
    savepicture("odd.png", 5, 4, [](int32_t, int32_t, uint8_t* p) { p[3] = 255; });
    // The map is looked up under the picture name with " d" before the extension, here "odd
    // d.png", and its 4 x 4 size does not match the 5 x 4 picture.
    EXPECT_EQ(f.load(temp("odd.png"), 4), 0) << "pictures of different sizes are refused";
    EXPECT_EQ(f.img['A'], a);
    EXPECT_EQ(f.w, 1);
}

TEST_F(Font, OutlineRing) {
    // The fixture's TearDown sets this pool back to null.
    imgpool = std::make_shared<timgpool>();
    pngfont f;
    ASSERT_EQ(f.load(savefont("row", false), 1), 1);
    // The ring adds one pixel on every side, so 'B' grows from 2 x 5 to 4 x 7 and maxw and maxh
    // each grow by 2. The spacing drops by 2, from 1 to -1, so neighbouring rings overlap.
    f.outline({0, 0, 128, 128}, 4, 0);
    const timage b = f.img['B'];
    ASSERT_TRUE(b);
    EXPECT_EQ(b->w, 4);
    EXPECT_EQ(b->h, 7);
    EXPECT_EQ(f.w, -1);
    EXPECT_EQ(f.maxw, 5);
    EXPECT_EQ(f.maxh, 7);
    const tpixmap m = img_lock(b, 0);
    auto px = [&](int32_t x, int32_t y) { return m.pixels + y * m.pitch + x * 4; };
    // A ring pixel carries the third and fourth values given to outline, 128 and 128, while the
    // old glyph now starts at (1, 1).
    EXPECT_EQ(px(0, 0)[2], 128);
    EXPECT_EQ(px(0, 0)[3], 128) << "the ring";
    EXPECT_EQ(px(1, 1)[0], 255);
    EXPECT_EQ(px(1, 1)[3], 255) << "the glyph over the ring";
    img_unlock(b, 0);
    // With spacing -1 this is (4 - 1) + (4 - 1) + 1 = 7.
    EXPECT_EQ(f.width("BB"), 4 - 1 + 4);
}
