// Float texts of the panel's tooltips and the rescue line: the digits the player expects.
#include <gtest/gtest.h>

#include <cstdio>

#include "support/numbers.hpp"

TEST(Fstr, EverySliderHundredthShowsItsOwnDigits) {
    // The panel shows slider position / 100 with two decimals.
    for (int32_t k = 0; k <= 100; ++k) {
        char want[16];
        std::snprintf(want, sizeof want, "%d.%02d", k / 100, k % 100);
        EXPECT_EQ(fstr(static_cast<float>(k) / 100.0f, 2), want) << k;
    }
}

TEST(Fstr, ShortestTextThenCut) {
    struct tcase {
        float x;
        int32_t n;
        const char* want;
    };
    const tcase cases[] = {
        {0.03f, 2, "0.03"},      {0.29f, 2, "0.29"},     {0.57f, 2, "0.57"},
        {1.0f, 2, "1.00"},       {-0.29f, 2, "-0.29"},   {-1.5f, 1, "-1.5"},
        {0.999f, 2, "0.99"},     {100.0f, 1, "100.0"},   {12345678.0f, 2, "12345678.00"},
        {1.5e9f, 2, "0.00"},     {1e30f, 1, "0.0"},      {-3e12f, 2, "0.00"},
        {0.00001f, 3, "0.000"},  {12.75f, 0, "12"},
    };
    for (const tcase& c : cases) EXPECT_EQ(fstr(c.x, c.n), c.want) << c.x << " with " << c.n;
}
