// The image and sound pools: one load per path.
#include "fixtures/supportfixture.hpp"
#include "support/timgpool.hpp"
#include "support/tsndpool.hpp"

namespace {
class Pools : public tsupportfixture {};
}  // namespace

TEST_F(Pools, ImagesSharedByPath) {
    // An 8x4 opaque strip whose red rises by 30 per column.
    const std::string path = savepicture("strip.png", 8, 4, [](int32_t x, int32_t, uint8_t* p) {
        p[0] = static_cast<uint8_t>(x * 30);
        p[3] = 255;
    });
    timgpool pool;
    const timage a = pool.load(path, 0);
    ASSERT_TRUE(a);
    EXPECT_EQ(pool.load(path, img_filtered), a) << "flags are not compared";
    EXPECT_EQ(pool.loadanim(path, 2, 4, 0, 4, 0), a) << "nor cell sizes";
    EXPECT_EQ(pool.d.size(), 1u);
    EXPECT_FALSE(pool.load(temp("missing.png"), 0));
    EXPECT_EQ(pool.d.size(), 1u) << "a failed load leaves no entry";

    timgpool strips;
    // A fresh pool is needed because the first pool would hand back the unsliced image; here 8
    // pixels cut into 2-wide cells give 4 frames.
    const timage s = strips.loadanim(path, 2, 4, 0, 4, 0);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->frames, 4);
    EXPECT_EQ(s->w, 2);

    // Removing drops the path's entry and frees the pixels, while the handle held here stays
    // readable.
    pool.remove(a, 1);
    EXPECT_TRUE(pool.d.empty());
    EXPECT_TRUE(a->pix.empty() || a->pix[0].empty()) << "pixels released";
    EXPECT_NE(pool.load(path, 0), a) << "a removed path loads afresh";
    pool.reset();
    EXPECT_TRUE(pool.d.empty());
}

TEST_F(Pools, SoundsDistinguishTheLoopFlag) {
    const std::string path = savewav("beep.wav", 64);
    tsndpool pool;
    const tsound once = pool.load(path, 0);
    ASSERT_TRUE(once);
    EXPECT_EQ(pool.load(path, 0), once);
    // Unlike images, the loop flag belongs to the key, so this load makes a second entry, which is
    // why two remain after the failed load.
    const tsound looped = pool.load(path, 1);
    ASSERT_TRUE(looped);
    EXPECT_NE(looped, once);
    EXPECT_EQ(looped->loop, 1);
    EXPECT_FALSE(pool.load(temp("missing.wav"), 0));
    EXPECT_EQ(pool.d.size(), 2u);
}
