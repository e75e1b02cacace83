// Need meters: definition bands, the gauge's fill and marks, alarm and hover text.
#include <gtest/gtest.h>

#include <cmath>

#include "creatures/tmeter.hpp"
#include "fixtures/supportfixture.hpp"
#include "items/thover.hpp"
#include "support/tev.hpp"
#include "support/trnd.hpp"
#include "world/tgame.hpp"

namespace {

// Input is parked at (-100, -100) so no gauge is hovered unless a test moves it. A fresh game
// supplies the hover box.
class Gauge : public tsupportfixture {
protected:
    void SetUp() override {
        tsupportfixture::SetUp();
        rnd = std::make_shared<trnd>(1);
        input = std::make_shared<tevs>();
        input->x = input->y = -100;
        game = std::make_shared<tgame>();
    }
    // A meter of kind T over a 20 x 100 gauge.
    template <class T>
    static std::shared_ptr<tmeter> meter(float mi, float ma, float pos, float lo, float hi) {
        // The picture is 100 pixels high, so on a 0..100 range the fill in pixels equals the
        // value.
        auto m = std::make_shared<T>();
        m->img = img_create(20, 100, 1, 0);
        m->mi = mi, m->ma = ma, m->pos = pos, m->lo = lo, m->hi = hi;
        m->name = "Health";
        m->suffix = "%";
        return m;
    }
    // Clears the draw records, draws the meter at (x, y) and returns what it drew.
    std::vector<tdrawrecord> drawn(tmeter& m, float x = 50, float y = 10) {
        hl().draws.clear();
        m.draw(x, y);
        return hl().draws;
    }
};

// Each pair starts at the sentinels 5, 6, so a rejected line shows up as values left untouched. A
// rejected line is reported on stderr as "[objects] key = value". Equal lo and hi are accepted.
TEST_F(Gauge, BandsOutOfOrderAreReportedAndSkipped) {
    struct tcase {
        const char* key;
        const char* value;
        float first, second;  // what the meter holds afterwards (it starts at 5, 6)
        bool reported;
    };
    const tcase cases[] = {{"minmax", "0, 100", 0, 100, false},
                           {"minmax", "100, 0", 5, 6, true},
                           {"lohi", "30, 30", 30, 30, false},
                           {"lohi", "50, 15", 5, 6, true}};
    for (const auto& c : cases) {
        tmeter m;
        // first and second refer to whichever pair the key writes.
        float& first = std::string(c.key) == "minmax" ? m.mi : m.lo;
        float& second = std::string(c.key) == "minmax" ? m.ma : m.hi;
        first = 5, second = 6;
        testing::internal::CaptureStderr();
        m.initin(c.key, c.value);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FLOAT_EQ(first, c.first) << c.key << " = " << c.value;
        EXPECT_FLOAT_EQ(second, c.second) << c.key << " = " << c.value;
        if (c.reported) {
            EXPECT_NE(err.find(std::string("[objects] ") + c.key + " = " + c.value), std::string::npos) << err;
        } else {
            EXPECT_EQ(err, "");
        }
    }
}

// fill is (pos - mi) / (ma - mi) * 100, clamped to 0..100. For example, 20..120 at 70 gives 50.
// Reversed meters measure from the top instead: (ma - pos) / (ma - mi), so 20..120 at 95 gives 25.
// d[0] is the dark part; d[1] is the bright part, offset by 100 - fill.
TEST_F(Gauge, TheFillStaysInsideThePicture) {
    struct tcase {
        const char* what;
        bool reversed;
        float mi, ma, pos;
        float fill;  // bright part, from the bottom
    };
    const tcase cases[] = {
        {"half", false, 0, 100, 50, 50},
        {"warmth above its range", false, 0, 60, 75, 100},
        {"warmth below its range", false, 0, 60, -5, 0},
        {"offset range", false, 20, 120, 70, 50},
        {"need not felt", true, 0, 100, 100, 0},
        {"need at its minimum: full", true, 0, 100, 0, 100},
        {"need with an offset range", true, 20, 120, 95, 25},
        {"need at an offset minimum: full", true, 20, 120, 20, 100},
    };
    for (const auto& c : cases) {
        // Marks far outside the range: no alarm, so the gauge stays in place.
        auto m = c.reversed ? meter<tmeterrev>(c.mi, c.ma, c.pos, -1000, 1000) : meter<tmeter>(c.mi, c.ma, c.pos, -1000, 1000);
        const auto d = drawn(*m);
        ASSERT_GE(d.size(), 2u) << c.what;
        EXPECT_FLOAT_EQ(d[0].sh, 100 - c.fill) << c.what;
        EXPECT_FLOAT_EQ(d[1].sh, c.fill) << c.what;
        EXPECT_FLOAT_EQ(d[1].sy, 100 - c.fill) << c.what;
        EXPECT_FLOAT_EQ(d[1].y, 10 + 100 - c.fill) << c.what;
    }
}

// mi equal to ma leaves no range to scale by, and the meter draws nothing at all.
TEST_F(Gauge, AMeterWithoutARangeDrawsNothing) {
    auto m = meter<tmeter>(50, 50, 50, 50, 50);
    EXPECT_TRUE(drawn(*m).empty());
    auto r = meter<tmeterrev>(0, 0, 0, 0, 0);
    EXPECT_TRUE(drawn(*r).empty());
}

// On the gauge at y 10, plain marks sit at 10 + 100 - value: lo 30 → 80, hi 90 → 20. Reversed
// marks count down from the top: 10 + 30 = 40 and 10 + 90 = 100. Marks equal to mi and ma draw no
// lines.
TEST_F(Gauge, MarksFromTheBottomOrFromTheTopWhenReversed) {
    auto m = meter<tmeter>(0, 100, 80, 30, 90);
    auto lines = [&](tmeter& g) {
        std::vector<float> rows;
        for (const auto& d : drawn(g))
            if (d.op == tdrawop::line) rows.push_back(d.y);
        return rows;
    };
    EXPECT_EQ(lines(*m), (std::vector<float>{80, 20}));
    auto r = meter<tmeterrev>(0, 100, 80, 30, 90);
    EXPECT_EQ(lines(*r), (std::vector<float>{40, 100}));
    auto plain = meter<tmeter>(0, 100, 80, 0, 100);
    EXPECT_TRUE(lines(*plain).empty());
}

// pos below lo alarms: 29 does, 30 does not. Above a hi below the maximum alarms at once (91
// against 90). A hi at the maximum needs pos past ma + 1: 100.5 does not alarm, 101.5 does. A lo
// of 0 with pos 0 stays quiet.
TEST_F(Gauge, AlarmShakesAndFlashesAtTheMinimum) {
    struct tcase {
        float pos, lo, hi;
        bool alarm;
    };
    // A high mark at the maximum alarms only above maximum + 1.
    const tcase cases[] = {{29, 30, 100, true}, {30, 30, 100, false}, {100.5f, 30, 100, false},
                           {101.5f, 30, 100, true}, {91, 30, 90, true}, {0, 0, 100, false}};
    for (const auto& c : cases) {
        auto m = meter<tmeter>(0, 100, c.pos, c.lo, c.hi);
        EXPECT_EQ(m->alarm(), c.alarm) << c.pos;
    }
    // pos 0 is under lo 30, so every draw is in alarm. Over 20 draws the gauge must move at least
    // once, stay within 1 pixel of x 50, and keep red at or below 127.
    auto m = meter<tmeter>(0, 100, 0, 30, 100);
    bool moved = false;
    for (int k = 0; k < 20; ++k) {
        const auto d = drawn(*m);
        moved = moved || d[0].x != 50 || d[0].y != 10;
        EXPECT_LE(std::fabs(d[0].x - 50), 1);
        EXPECT_LE(d[0].state.r, 127);  // flashing dims it
    }
    EXPECT_TRUE(moved);
}

// A reversed meter shows ma - pos, so 87.5 reads as 12.5.
TEST_F(Gauge, HoverShowsTheNameNumberSuffixAndTheTipInAlarm) {
    hudscale = 2;  // the scale the display is drawn at, whatever the interface size asks
    auto m = meter<tmeter>(0, 100, 87.5f, 0, 100);
    auto r = meter<tmeterrev>(0, 100, 87.5f, 0, 100);
    r->name = "Thirst";
    input->x = 110, input->y = 30;  // (55, 15) in interface units: on a gauge at (50, 10)
    drawn(*m);
    ASSERT_EQ(game->hover->txt.size(), 1u);
    EXPECT_EQ(game->hover->txt[0], "Health: 87.5%");
    drawn(*r);
    ASSERT_EQ(game->hover->txt.size(), 1u);
    EXPECT_EQ(game->hover->txt[0], "Thirst: 12.5%");
    // The felt need shown and the tip agree: a thirst of 98.6 % says to drink.
    struct tcase {
        float pos, lo, hi;
        const char* text;
    };
    r->tiplo = "drink now!";
    r->tiphi = "too much";
    const tcase cases[] = {{1.4f, 30, 100, "Thirst: 98.6% - drink now!"}, {30, 30, 100, "Thirst: 70.0%"},
                           {95, 30, 90, "Thirst: 5.0% - too much"}};
    // The tip follows " - " only in alarm: tiplo below lo, tiphi above hi. The shown value has one
    // decimal: 100 - 1.4 = 98.6.
    for (const auto& c : cases) {
        r->pos = c.pos, r->lo = c.lo, r->hi = c.hi;
        EXPECT_EQ(r->hovertext(), c.text);
    }
    // x 90 is 45 in interface units, left of the gauge at 50, so after the reset nothing is shown.
    input->x = 90;
    game->hover->reset();
    drawn(*m);
    EXPECT_FALSE(game->hover->showing());
}

}  // namespace
