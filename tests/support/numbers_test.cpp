// Number helpers: wrapping, ping-pong waves, angles and number texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/numbers.hpp"
#include "support/tsinf.hpp"

TEST(Numbers, Wraps) {
    struct tcase {
        float a, b, want;
    };
    // −5 wraps to 5 while 0 stays 0, and −6.5 becomes 3.5, two periods up.
    for (const auto& c : std::vector<tcase>{{-1, 5, 4}, {7, 5, 2}, {0, 5, 0}, {4.5f, 5, 4.5f}, {-5, 5, 5}, {-6.5f, 5, 3.5f}}) {
        EXPECT_FLOAT_EQ(fwrap(c.a, c.b), c.want) << c.a << " wrap " << c.b;
    }
    struct ticase {
        int32_t a, b, want;
    };
    // The integer form gives 0 for −5, unlike fwrap, and gives 0 when the period is 0.
    for (const auto& c : std::vector<ticase>{{-1, 5, 4}, {7, 5, 2}, {-5, 5, 0}, {-11, 5, 4}, {3, 0, 0}}) {
        EXPECT_EQ(iwrap(c.a, c.b), c.want) << c.a << " wrap " << c.b;
    }
    EXPECT_EQ(isign(-3), -1);
    EXPECT_EQ(isign(0), 1);
    // hibit gives the index of the highest set bit: 1000 lies between 512 = 2^9 and 1024, so 9.
    EXPECT_EQ(hibit(1), 0);
    EXPECT_EQ(hibit(0x80000000u), 31);
    EXPECT_EQ(hibit(1000), 9);
}

TEST(Numbers, PingPong) {
    struct tcase {
        uint32_t a, b, want;
    };
    // The wave rises to b and falls back over 2b: 7 with 5 gives 10 − 7 = 3, 12 gives 12 − 10 = 2,
    // and b = 0 gives 0.
    for (const auto& c : std::vector<tcase>{{7, 5, 3}, {3, 5, 3}, {10, 5, 0}, {12, 5, 2}, {5, 5, 5}, {9, 0, 0}}) {
        EXPECT_EQ(ipingpong(c.a, c.b), c.want) << c.a << " " << c.b;
    }
    struct tfcase {
        float a, b, want;
    };
    for (const auto& c : std::vector<tfcase>{{7, 5, 3}, {12, 5, 2}, {2.5f, 5, 2.5f}, {9, 0, 0}}) {
        EXPECT_FLOAT_EQ(fpingpong(c.a, c.b), c.want) << c.a << " " << c.b;
    }
}

TEST(Numbers, AngleTo) {
    struct tcase {
        float a, b, want;
    };
    // The angle runs from +y (0) toward +x (90), on through 180 to 225 below, with −45 and −90 on
    // the left.
    for (const auto& c : std::vector<tcase>{{1, 1, 45},   {1, -1, 135}, {-1, -1, 225}, {-1, 1, -45}, {0, 0, 0},
                                            {0, 1, 0},    {1, 0, 90},   {0, -1, 180},  {-1, 0, -90}, {2, 4, 22.5f},
                                            {4, 2, 67.5f}}) {
        // Between the axes it is linear in the ratio, not the arctangent: (2, 4) gives 45 × 2 / 4
        // = 22.5 rather than about 26.6, and (4, 2) gives 90 − 22.5.
        EXPECT_FLOAT_EQ(angleto(c.a, c.b), c.want) << "angleto(" << c.a << ", " << c.b << ")";
    }
}

TEST(Numbers, FstrCutsDecimals) {
    struct tcase {
        float x;
        int32_t n;
        std::string want;
    };
    // Digits past n are cut, not rounded (0.999 gives 0.99, −1.25 gives −1.2), and 1e12 prints as
    // zeros.
    for (const auto& c : std::vector<tcase>{{2.5f, 2, "2.50"},
                                            {2.5f, 0, "2"},
                                            {0.999f, 2, "0.99"},
                                            {-1.25f, 1, "-1.2"},
                                            {1e-20f, 2, "0.00"},
                                            {1e12f, 1, "0.0"}}) {
        EXPECT_EQ(fstr(c.x, c.n), c.want) << c.x << " with " << c.n;
    }
}

TEST(SineTable, Lookups) {
    tsinf s(10);
    // 10 gives 2^10 = 1024 entries and a quarter turn of size2 = 256, so fsin(256) is the sine of
    // 90 degrees and deg2size(45) = 128.
    EXPECT_EQ(s.size, 1024);
    EXPECT_EQ(s.size2, 256);
    EXPECT_NEAR(s.fsin(256), 1.0f, 1e-6);
    EXPECT_NEAR(s.fcos(0), 1.0f, 1e-6);
    EXPECT_NEAR(s.fsin(-256), -1.0f, 1e-6) << "negative indices wrap";
    EXPECT_NEAR(s.dsin(90), 1.0f, 1e-6);
    EXPECT_NEAR(s.dcos(180), -1.0f, 1e-6);
    EXPECT_NEAR(s.dsin(30), 0.5f, 0.01);
    float x = 1, y = 0;
    s.drotate(x, y, 90);
    EXPECT_NEAR(x, 0, 1e-6);
    EXPECT_NEAR(y, 1, 1e-6);
    EXPECT_EQ(s.deg2size(45), 128);
    EXPECT_FLOAT_EQ(s.size2deg(512), 180);
}
