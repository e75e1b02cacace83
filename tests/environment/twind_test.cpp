// The wind: swings from target to target and never leaves its range.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "environment/twind.hpp"
#include "fixtures/globals.hpp"
#include "support/globals.hpp"
#include "support/trnd.hpp"

TEST(Wind, SwingsFromTargetToTargetWithinItsRange) {
    resetglobals();
    rnd = std::make_shared<trnd>(7);
    twind w;
    w.reset(0.05f, 0.2f, 10);
    int32_t swings = 0;
    float lowest = 0, highest = 0;
    for (int32_t k = 0; k < 20000; ++k) {
        const float start = w.strt;
        w.updt();
        if (w.strt != start) ++swings;
        lowest = std::min(lowest, w.wind);
        highest = std::max(highest, w.wind);
        ASSERT_LE(std::abs(w.wind), 10.2f) << "tick " << k;
    }
    EXPECT_GT(swings, 20);
    EXPECT_LT(lowest, -3);  // it blows both ways
    EXPECT_GT(highest, 3);
    resetglobals();
}
