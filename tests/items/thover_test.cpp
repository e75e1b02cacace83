// The hover box: lines below the pointer, pushed left at the canvas's right edge.
#include "fixtures/modesfixture.hpp"

#include "items/thover.hpp"

namespace {

class HoverBox : public tmodesfixture {
protected:
    void SetUp() override {
        tmodesfixture::SetUp();
        plainfont(10);
        input->y = 100;
    }
    thover hv;
};

}  // namespace

TEST_F(HoverBox, HangsBelowThePointerAndStopsAtTheRightEdge) {
    struct tcase {
        float scale;
        int32_t pointerx;
        float x, y;  // where the line's first glyph lands
    };
    // "aaaa" is 40 wide, with its margins 60 at scale 1; the canvas is 800 wide.
    for (const auto& c : std::vector<tcase>{{1, 100, 100, 120},
                                            {1, 739, 739, 120},
                                            {1, 740, 740, 120},  // exactly flush: 740 + 60 is not less than 800
                                            {1, 790, 740, 120},
                                            {2, 700, 680, 140},
                                            {0.5f, 760, 760, 110}}) {
        settings.uiscale = c.scale;
        input->x = c.pointerx;
        hv.reset();
        hv.add("aaaa", 0xFFFFFF);
        hl().draws.clear();
        hv.draw();
        const auto glyphs = recorded(tdrawop::image);
        ASSERT_EQ(glyphs.size(), 4u);
        EXPECT_FLOAT_EQ(glyphs[0].x, c.x) << "scale " << c.scale << ", pointer " << c.pointerx;
        EXPECT_FLOAT_EQ(glyphs[0].y, c.y);
        EXPECT_FLOAT_EQ(glyphs[1].x - glyphs[0].x, 10 * c.scale) << "glyphs scaled with the interface";
        EXPECT_FLOAT_EQ(glyphs[0].state.scalex, c.scale);
    }
}

TEST_F(HoverBox, EachLineHasItsColourAndPlace) {
    input->x = 765;
    hv.add("ab", 65535);     // 40 with margins: pushed left to end at 800
    hv.add("a", 0x4080FF);   // 30: fits right of the pointer; r 255, g 128, b 64
    hl().draws.clear();
    hv.draw();
    const auto glyphs = recorded(tdrawop::image);
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_FLOAT_EQ(glyphs[0].x, 760);
    EXPECT_FLOAT_EQ(glyphs[0].y, 120);
    EXPECT_EQ(std::vector<int32_t>({glyphs[0].state.r, glyphs[0].state.g, glyphs[0].state.b}),
              std::vector<int32_t>({255, 255, 0}));
    EXPECT_FLOAT_EQ(glyphs[2].x, 765) << "each line is placed on its own";
    EXPECT_FLOAT_EQ(glyphs[2].y, 140) << "one line height lower";
    EXPECT_EQ(std::vector<int32_t>({glyphs[2].state.r, glyphs[2].state.g, glyphs[2].state.b}),
              std::vector<int32_t>({255, 128, 64}));

    hv.reset();
    hl().draws.clear();
    hv.draw();
    EXPECT_TRUE(hl().draws.empty()) << "nothing after a reset";
}
