// The hover box: lines on a dark box beside the pointer, kept inside the canvas at its edges.
#include "fixtures/modesfixture.hpp"

#include "items/thover.hpp"

namespace {

class HoverBox : public tmodesfixture {
protected:
    void SetUp() override {
        tmodesfixture::SetUp();
        plainfont(10);
    }
    // Draws the box for a pointer at (x, y); the box's rectangle.
    tdrawrecord drawat(int32_t x, int32_t y) {
        input->x = x;
        input->y = y;
        hl().draws.clear();
        hv.draw();
        const auto rects = recorded(tdrawop::rect);
        return rects.empty() ? tdrawrecord() : rects.front();
    }
    thover hv;
};

// True when the rectangle at (x, y) of size w by h lies within box on every side, each edge
// allowed 0.01 of slack so that float rounding in scaled positions does not fail a rectangle that
// touches the edge.
bool inside(float x, float y, float w, float h, const tdrawrecord& box) {
    return x >= box.x - 0.01f && y >= box.y - 0.01f && x + w <= box.x + box.w + 0.01f && y + h <= box.y + box.h + 0.01f;
}

}  // namespace

TEST_F(HoverBox, StaysInsideTheCanvasNearEveryEdgeAndFlipsAwayFromIt) {
    struct tcase {
        int32_t x, y;
        bool left, up;  // the box must lie left of / above the pointer
    };
    // The pointer mid-canvas, 5 pixels from the right, from the bottom and from both, near the
    // top-left corner, and on the exact bottom-left and top-right edges; left and up say which way
    // the box has to flip to stay on the 800 by 600 canvas.
    const std::vector<tcase> cases = {{400, 300, false, false}, {795, 300, true, false}, {400, 595, false, true},
                                      {795, 595, true, true},   {2, 2, false, false},    {0, 599, false, true},
                                      {799, 0, true, false}};
    // The lines are added again after each reset so that the box is measured afresh at each scale,
    // and every case must hold at all three.
    for (const float scale : {0.5f, 1.0f, 2.0f}) {
        settings.uiscale = scale;
        hv.reset();
        hv.add("aaaaaaaaaaaaaaaaaaaa", 0xFFFFFF);
        hv.add("aaaa", 0x00FF00);
        for (const auto& c : cases) {
            const tdrawrecord box = drawat(c.x, c.y);
            const std::string at = std::to_string(c.x) + "," + std::to_string(c.y) + " at " + std::to_string(scale);
            ASSERT_GT(box.w, 0) << at;
            // The whole canvas as a record, so that the same inside check tests the box against
            // the canvas.
            tdrawrecord whole;
            whole.w = 800;
            whole.h = 600;
            EXPECT_TRUE(inside(box.x, box.y, box.w, box.h, whole)) << at;
            if (c.left) {
                EXPECT_LE(box.x + box.w, static_cast<float>(c.x)) << at;
            }
            if (c.up) {
                EXPECT_LE(box.y + box.h, static_cast<float>(c.y)) << at;
            }
            EXPECT_LT(box.state.alpha, 1.0f) << "translucent";
            EXPECT_EQ(box.state.r + box.state.g + box.state.b, 0) << "dark";
            // Each glyph is measured at its drawn size, width and height times its scale, so a
            // glyph that was shrunk to fit is checked at the size it shows.
            for (const auto& g : recorded(tdrawop::image))
                EXPECT_TRUE(inside(g.x, g.y, g.w * g.state.scalex, g.h * g.state.scaley, box)) << "a glyph off the box, " << at;
        }
    }
}

TEST_F(HoverBox, ALineWiderThanTheCanvasIsDrawnSmallerAndStaysInside) {
    settings.uiscale = 2;
    // At scale 2 the line would be 2000 wide, so the box can stay on the canvas only by drawing
    // its glyphs at a scale below 1.
    hv.add(std::string(100, 'a'), 0xFFFFFF);  // 1000 wide at scale 1, the canvas 800
    const tdrawrecord box = drawat(400, 300);
    EXPECT_GE(box.x, 0);
    EXPECT_LE(box.x + box.w, 800.01f);
    const auto glyphs = recorded(tdrawop::image);
    ASSERT_EQ(glyphs.size(), 100u);
    EXPECT_LT(glyphs[0].state.scalex, 1.0f);
}

TEST_F(HoverBox, EachLineHasItsColourOneLineBelowTheLast) {
    // Colours are read with the low byte as red: 0x4080FF gives r 0xFF = 255, g 0x80 = 128 and b
    // 0x40 = 64, and 65535 is 0x00FFFF, so r 255, g 255, b 0.
    hv.add("ab", 65535);     // r 255, g 255, b 0
    hv.add("a", 0x4080FF);   // r 255, g 128, b 64
    drawat(100, 100);
    const auto glyphs = recorded(tdrawop::image);
    // Two glyphs from "ab" and one from "a", so glyphs[2] is the first glyph of the second line.
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(std::vector<int32_t>({glyphs[0].state.r, glyphs[0].state.g, glyphs[0].state.b}),
              std::vector<int32_t>({255, 255, 0}));
    EXPECT_EQ(std::vector<int32_t>({glyphs[2].state.r, glyphs[2].state.g, glyphs[2].state.b}),
              std::vector<int32_t>({255, 128, 64}));
    EXPECT_FLOAT_EQ(glyphs[2].x, glyphs[0].x) << "lines start at one left edge";
    EXPECT_FLOAT_EQ(glyphs[2].y - glyphs[0].y, static_cast<float>(textheight));

    // After a reset the box holds no lines, and a draw must record no call at all, not even the
    // dark rectangle.
    hv.reset();
    hl().draws.clear();
    hv.draw();
    EXPECT_TRUE(hl().draws.empty()) << "nothing after a reset";
}
