// Animated strips: sidecar reading, looping and the cross-faded flame cells.
#include <fstream>

#include "fixtures/supportfixture.hpp"
#include "support/timganim.hpp"

namespace {

class Animation : public tsupportfixture {
protected:
    // A strip of n cells of 8 x 6 with an optional sidecar text.
    std::string savestrip(const std::string& name, int32_t n, const std::string& sidecar) {
        if (!sidecar.empty()) std::ofstream(temp(name + ".txt")) << sidecar;
        // Byte 0 of every pixel holds its column, so the cells differ from one another.
        return savepicture(name + ".png", 8 * n, 6, [](int32_t x, int32_t, uint8_t* p) {
            p[0] = static_cast<uint8_t>(x);
            p[3] = 255;
        });
    }
    // Lists the frame and alpha of each draw the backend recorded, in order.
    std::vector<std::pair<int32_t, float>> drawn() const {
        std::vector<std::pair<int32_t, float>> v;
        for (const auto& d : backend->draws) v.emplace_back(d.frame, d.state.alpha);
        return v;
    }
};

}  // namespace

TEST_F(Animation, LoadsTheStripWithItsSidecar) {
    timganim2 a;
    // Keys are read in any case, comments are skipped and unknown keys ignored. A 32-pixel strip
    // of 4 frames gives 8-pixel cells, and the centre fractions 0.25 and 1 give (2, 6).
    a.loadimg(savestrip("water", 4, "; the sea\nFrames = 4\ncenter = 0.25, 1\nspeed=0.5\nother=9\n"), 0);
    ASSERT_TRUE(a.img);
    EXPECT_EQ(a.frames, 4);
    EXPECT_EQ(a.img->frames, 4);
    EXPECT_EQ(a.img->w, 8);
    EXPECT_FLOAT_EQ(a.img->hx, 2);
    EXPECT_FLOAT_EQ(a.img->hy, 6);
    EXPECT_FLOAT_EQ(a.framespeed, 2);
    // Each update advances the frame by the speed 0.5 and wraps at 4, so nine updates give 4.5 - 4
    // = 0.5, drawn as cell 0.
    for (int32_t i = 0; i < 9; ++i) a.updt();
    EXPECT_FLOAT_EQ(a.frame, 0.5f);
    a.draw(3, 4);
    ASSERT_EQ(backend->draws.size(), 1u);
    EXPECT_EQ(backend->draws[0].frame, 0);

    timganim2 b;
    b.frame = 7.5f;
    // b takes the same image but keeps its own frame, folded into a's 4 frames: 7.5 becomes 3.5.
    b.copyfrom(a);
    EXPECT_EQ(b.img, a.img);
    EXPECT_FLOAT_EQ(b.frame, 3.5f);
}

TEST_F(Animation, DefaultsAndBadSidecars) {
    timganim2 plain;
    // Without a sidecar the whole 16-pixel strip is one frame, centred at 8.
    plain.loadimg(savestrip("rock", 2, ""), 0);
    ASSERT_TRUE(plain.img);
    EXPECT_EQ(plain.frames, 1);
    EXPECT_EQ(plain.img->w, 16);
    EXPECT_FLOAT_EQ(plain.img->hx, 8);

    timganim2 zero;
    zero.loadimg(savestrip("zero", 2, "frames=0\n"), 0);
    ASSERT_TRUE(zero.img) << "0 frames reads as one";
    EXPECT_EQ(zero.frames, 1);

    timganim2 missing;
    // A missing picture leaves img null, and updt and draw then do nothing.
    missing.loadimg(temp("nothing.png"), 0);
    EXPECT_FALSE(missing.img);
    missing.updt();
    missing.draw(0, 0);
    EXPECT_TRUE(backend->draws.empty());
}

TEST_F(Animation, BackwardsNeverReachesFrames) {
    // -4 lands on exact multiples of the frame count, where a plain wrap gives `frames`.
    for (const float speed : {-1.0f, -4.0f, -2.5f}) {
        timganim a;
        a.frames = 4;
        a.setspeed(speed);
        for (int32_t i = 0; i < 12; ++i) {
            a.updt();
            ASSERT_GE(a.frame, 0) << speed;
            ASSERT_LT(a.frame, 4) << speed;
        }
    }
}

TEST_F(Animation, BonfireFlamesOverTheBase) {
    timganimbonfire fire;
    fire.loadimg(savestrip("bonfire", 9, "frames=9\n"), 0);
    ASSERT_TRUE(fire.img);
    // The ninth cell, index 8, is the base drawn under the flames, so 8 flame cells remain.
    fire.frames -= 1;  // the owner takes the base off the flame count
    fire.frame = 2.25f;
    // With the last argument 0, only the base is drawn.
    fire.draw(0, 0, 0);
    EXPECT_EQ(drawn(), (std::vector<std::pair<int32_t, float>>{{8, 1.0f}}));
    backend->draws.clear();
    // At frame 2.25 the flames use cells 2, 3 and 4 with alphas 1 - 0.25, 1 and 0.25. At 7.5 they
    // wrap round to cells 7, 0 and 1. The backend alpha is back at 1 afterwards.
    fire.draw(0, 0, 1);
    EXPECT_EQ(drawn(), (std::vector<std::pair<int32_t, float>>{{8, 1.0f}, {2, 0.75f}, {3, 1.0f}, {4, 0.25f}}));
    backend->draws.clear();
    fire.frame = 7.5f;
    fire.draw(0, 0, 1);
    EXPECT_EQ(drawn(), (std::vector<std::pair<int32_t, float>>{{8, 1.0f}, {7, 0.5f}, {0, 1.0f}, {1, 0.5f}}));
    EXPECT_FLOAT_EQ(backend->state.alpha, 1.0f);

    timganimsmooth smooth;
    // The smooth animation takes the same strip and count. It draws the three cross-faded cells
    // without the base.
    smooth.copyfrom(fire);
    smooth.frame = 1.5f;
    backend->draws.clear();
    smooth.draw(0, 0);
    EXPECT_EQ(drawn(), (std::vector<std::pair<int32_t, float>>{{1, 0.5f}, {2, 1.0f}, {3, 0.5f}}));
}
