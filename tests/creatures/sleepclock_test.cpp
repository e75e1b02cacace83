// Sleep runs the world at 400 ticks a second through the frame timer, and waking slows it again.
#include "app/tmainapplet.hpp"
#include "fixtures/playerfixture.hpp"
#include "support/ttimer2.hpp"
#include "support/twin.hpp"

namespace {

class SleepClock : public tplayertest {
protected:
    void SetUp() override {
        tplayertest::SetUp();
        mainwin = newwin("Sandreef", 80, 20, 800, 700, 195, 0);
        canvas = newcan(0, 0, mainwin->cw, mainwin->ch, mainwin->g, 0);
        readblock();
        p = makeplayer(5, 5);
        settings.msgson = 0;
        frametimer = ttimer2::create(static_cast<float>(awakerate));
        applet.run();
    }
    // n ticks of whatever frame timer runs, each with the paint it asks for; the frames drawn.
    int32_t ticks(int32_t n) {
        int32_t frames = 0;
        for (int32_t i = 0; i < n; ++i) {
            hl().draws.clear();
            hl().tick(frametimer->t);
            hl().sys_poll();
            hl().sys_poll();
            for (const auto& d : hl().draws) frames += d.op == tdrawop::present;
        }
        return frames;
    }
    std::shared_ptr<tplayerobj> p;
    tmainapplet applet;
};

TEST_F(SleepClock, FallingAsleepSpeedsTheClockAndWakingSlowsIt) {
    game->g[5][5].warmth = 5;  // by a fire
    need(tplayerobj::msleep).pos = 20;
    EXPECT_EQ(ticks(96), 96);  // standing still, then seated
    EXPECT_EQ(p->currentstate, p->playerstates[tplayerobj::ssit]);
    ticks(96);
    EXPECT_EQ(p->currentstate, p->playerstates[tplayerobj::ssleep]);
    EXPECT_EQ(frametimer->hz, sleeprate);
    const int32_t time = game->time;
    EXPECT_EQ(ticks(400), 10);  // one real second: 400 updates, ten frames
    EXPECT_EQ(game->time, time + 400 * 5);
    need(tplayerobj::msleep).pos = 99.999f;
    ticks(1);
    EXPECT_EQ(p->currentstate, p->playerstates[tplayerobj::swalk]);
    EXPECT_EQ(frametimer->hz, awakerate);
    EXPECT_EQ(ticks(20), 20);
}

}  // namespace
