// The random generator's fixed sequences.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/globals.hpp"
#include "support/trnd.hpp"

namespace {

std::vector<int32_t> draws(trnd& r, int32_t n, int32_t range) {
    std::vector<int32_t> v;
    for (int32_t i = 0; i < n; ++i) v.push_back(rndint(r, range));
    return v;
}

}  // namespace

TEST(Random, SeededSequences) {
    trnd r(99);
    rndseed(r, 0);
    EXPECT_EQ(draws(r, 5, 100), (std::vector<int32_t>{96, 15, 21, 12, 18}));
    EXPECT_EQ(r.seed, 6u);
    rndseed(r, 12345);
    EXPECT_EQ(draws(r, 5, 100), (std::vector<int32_t>{23, 22, 63, 44, 36}));
}

TEST(Random, ZeroRangeStillAdvances) {
    trnd a(7), b(7);
    EXPECT_EQ(rndint(a, 0), 0);
    rndnext(b);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(rndint(a, 1000), rndint(b, 1000));
}

TEST(Random, FloatsStayInRange) {
    trnd r(3);
    for (int32_t i = 0; i < 2000; ++i) {
        const float f = rndfloat(r, 5.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 5.0f);
    }
}

// Every chance of the game is drawn the same way: a certain one always comes true and an
// impossible one never does, with or without a generator; one draw below 100 each.
TEST(Random, AChanceIsOneDrawBelowAHundred) {
    const std::shared_ptr<trnd> kept = rnd;
    rnd = nullptr;
    EXPECT_TRUE(chance(100));
    EXPECT_TRUE(chance(1));
    EXPECT_FALSE(chance(0));
    rnd = std::make_shared<trnd>(5);
    trnd same(5);
    for (const int32_t percent : {0, 30, 70, 100})
        for (int32_t k = 0; k < 50; ++k) EXPECT_EQ(chance(percent), same.rndint(100) < percent) << percent;
    rnd = kept;
}
