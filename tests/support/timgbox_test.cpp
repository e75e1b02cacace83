// Frame boxes: the edge picture stretched between four mirrored corners.
#include "fixtures/supportfixture.hpp"
#include "support/timgbox.hpp"

namespace {
// Empty subclass, so these tests run under their own suite name with the support fixture's helpers
// (savepicture, temp, hl).
class FrameBox : public tsupportfixture {};
}  // namespace

TEST_F(FrameBox, StretchesEdgesBetweenMirroredCorners) {
    img_autocentre(true);  // the box's pictures hang from their corner all the same
    // load is given box.png below and ends up with both corner and side set, so it picks up these
    // two files named with " c" and " s" after the base name; only alpha is written, which makes
    // every pixel opaque.
    savepicture("box c.png", 4, 6, [](int32_t, int32_t, uint8_t* p) { p[3] = 255; });
    savepicture("box s.png", 8, 3, [](int32_t, int32_t, uint8_t* p) { p[3] = 255; });
    timgbox b;
    b.load(temp("box.png"));
    ASSERT_TRUE(b.corner && b.side);
    // Even with autocentre on, the corner keeps its hotspot at 0 and the side keeps hy at 0.
    EXPECT_FLOAT_EQ(b.corner->hx, 0);
    EXPECT_FLOAT_EQ(b.side->hy, 0);

    hl().draws.clear();
    b.draw(10, 20, 100, 50);
    struct twant {
        bool side;
        float x, y, rot, sx, sy;
    };
    // A side is 8 long and is stretched over the gap between two corners: across, (100 - 4 - 4) /
    // 8 = 11.5; down, the rotated side covers (50 - 6 - 6) / 8 = 4.75.
    const float e = (100 - 8) / 8.0f, d = (50 - 12) / 8.0f;
    // Expected order: top and bottom sides (the bottom one at y 20 + 50 with sy -1), left and
    // right sides turned 90 degrees starting at y 20 + 6, then the corners from top-right round to
    // top-left, mirrored by negative scales.
    const std::vector<twant> want = {
        {true, 14, 20, 0, e, 1},    {true, 14, 70, 0, e, -1},  {true, 10, 26, 90, d, -1},
        {true, 110, 26, 90, d, 1},  {false, 110, 20, 0, -1, 1}, {false, 110, 70, 0, -1, -1},
        {false, 10, 70, 0, 1, -1},  {false, 10, 20, 0, 1, 1},
    };
    ASSERT_EQ(hl().draws.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const auto& r = hl().draws[i];
        EXPECT_EQ(r.img, want[i].side ? b.side : b.corner) << i;
        EXPECT_FLOAT_EQ(r.x, want[i].x) << i;
        EXPECT_FLOAT_EQ(r.y, want[i].y) << i;
        EXPECT_FLOAT_EQ(r.state.rotation, want[i].rot) << i;
        EXPECT_FLOAT_EQ(r.state.scalex, want[i].sx) << i;
        EXPECT_FLOAT_EQ(r.state.scaley, want[i].sy) << i;
    }

    hl().draws.clear();
    b.drawbg(10, 20, 100, 50);
    ASSERT_EQ(hl().draws.size(), 1u);
    // The background fills the inside: x 10 + 4, y 20 + 3 (the side's height), w 100 - 8, h 50 -
    // 6.
    EXPECT_FLOAT_EQ(hl().draws[0].x, 14);
    EXPECT_FLOAT_EQ(hl().draws[0].y, 23);
    EXPECT_FLOAT_EQ(hl().draws[0].w, 92);
    EXPECT_FLOAT_EQ(hl().draws[0].h, 44);

    timgbox missing;
    missing.load(temp("none.png"));
    hl().draws.clear();
    missing.draw(0, 0, 10, 10);  // empty pictures draw nothing and never divide by zero
    // Draw records may still appear, but none may carry an image.
    for (const auto& r : hl().draws) EXPECT_FALSE(r.img);
}
