// The timed wait: how long it lasts, how it ends and how its bar is drawn.
#include "fixtures/modesfixture.hpp"

#include <cmath>
#include <functional>

#include "environment/tquickmsg.hpp"
#include "items/titem.hpp"
#include "items/twait.hpp"
#include "support/timgbox.hpp"

namespace {

// An item that counts its ends and its broken-off waits, and may do more when one ends.
class tcountitem final : public titem {
public:
    int32_t ends = 0, cancels = 0;
    // Runs after ends has been raised, so a test can open a message or start another wait from
    // inside afterwait.
    std::function<void()> then;
    void afterwait() override {
        ++ends;
        if (then) then();
    }
    void cancelwait() override { ++cancels; }
};

class TimedWait : public tmodesfixture {
protected:
    void SetUp() override {
        tmodesfixture::SetUp();
        // Each test gets a fresh twait in game->wait, which wait() reads, and a fresh item whose
        // counters start at 0.
        game->wait = std::make_shared<twait>();
        item = std::make_shared<tcountitem>();
    }
    twait& wait() { return *game->wait; }
    // Starts a wait the way an item does.
    void start(int32_t ticks, const std::shared_ptr<titem>& from) {
        // reset stores the duration, the caption and the item before the wait's mode goes on the
        // stack.
        wait().reset(ticks, "working", from);
        meth().add(wait().mode());
    }
    // World ticks until the item's wait is over (at most 1000).
    int32_t ticksuntilend() {
        int32_t n = 0;
        // Each round runs one world tick (updt) and the held-key handler (updtkey). The loop stops
        // once afterwait has run or after 1000 rounds, so a wait that never ends shows up as 1000
        // instead of hanging the test.
        while (item->ends == 0 && n < 1000) {
            meth().updt();
            meth().updtkey();
            ++n;
        }
        return n;
    }
    std::shared_ptr<tcountitem> item;
};

}  // namespace

TEST_F(TimedWait, LastsItsTicksThenEndsOnce) {
    struct tcase {
        int32_t ticks, expected;
    };
    // Positive durations take exactly that many rounds. Both 0 and -4 end after one round, so a
    // duration below one tick counts as one.
    for (const auto& c : std::vector<tcase>{{1, 1}, {3, 3}, {60, 60}, {0, 1}, {-4, 1}}) {
        item->ends = 0;
        start(c.ticks, item);
        EXPECT_EQ(ticksuntilend(), c.expected) << c.ticks << " ticks";
        EXPECT_EQ(meth().d.size(), 1u) << "the wait mode is gone";
        // One more tick after the end must not call afterwait again.
        meth().updt();
        EXPECT_EQ(item->ends, 1) << "ends once";
    }
    // A wait with no item still pops its own mode after its two ticks.
    start(2, nullptr);
    meth().updt();
    meth().updt();
    EXPECT_EQ(meth().d.size(), 1u) << "a wait without an item ends all the same";
}

TEST_F(TimedWait, BlocksInputWhileItRuns) {
    start(3, item);
    // The key goes to the wait's mode on top and is swallowed. Once the wait ends and its mode is
    // gone, the next key reaches play.
    hit(13);
    meth().updtkey();
    EXPECT_EQ(playkeys, 0);
    ticksuntilend();
    hit(13);
    EXPECT_EQ(playkeys, 1);
}

TEST_F(TimedWait, AMessageFromAfterwaitLiesOnThePlayMode) {
    installmessagemodes(meth());
    item->then = [] { game->msg->set("You found a stone", "Ok", 0, 0, 0, 0); };
    start(2, item);
    EXPECT_EQ(ticksuntilend(), 2);
    // The wait's mode is already off the stack when afterwait opens the box, and because no other
    // box was open, the message opens as a box rather than a quick message.
    ASSERT_EQ(meth().d.size(), 2u) << "play mode and the box, no finished wait between";
    EXPECT_TRUE(meth().ontop(msgmodedraw()));
    EXPECT_EQ(game->msg->open, 1);
    EXPECT_TRUE(tquickmsg::quickmsgs.empty()) << "shown as a box, not a quick message";
}

// Each case breaks off a 3-tick wait after its first tick in a different way. Every case must call
// cancelwait exactly once and afterwait never.
TEST_F(TimedWait, ABrokenOffWaitNeverRunsItsResultAndTellsItsItem) {
    struct tcase {
        std::string how;
        std::function<void()> breakoff;
    };
    const std::vector<tcase> cases{
        {"the player collapses", [this] { meth().sub(); }},
        {"the player dies under a message box", [this] {
             installmessagemodes(meth());
             game->msg->set("You died", "Ok", 0, 0, 1, 0);
             meth().remove(twait::modedraw());
         }},
        {"a new island", [this] { meth().reset(); }},
        {"an illness forces its own action", [this] { wait().start(5, "coughing", nullptr); }},
        {"told directly", [this] { wait().breakoff(); }},
    };
    for (const auto& c : cases) {
        item = std::make_shared<tcountitem>();
        // After the previous case's reset the stack is empty, so resize(1) puts one default entry
        // back; in the first case it just keeps the play mode.
        meth().d.resize(1);
        start(3, item);
        meth().updt();
        c.breakoff();
        EXPECT_EQ(item->cancels, 1) << c.how;
        // Ten more ticks, a direct breakoff and a reset after the break must neither finish the
        // wait nor cancel it a second time.
        for (int32_t i = 0; i < 10; ++i) meth().updt();
        wait().breakoff();
        meth().reset();
        EXPECT_EQ(item->ends, 0) << c.how;
        EXPECT_EQ(item->cancels, 1) << c.how << ": told once";
        // Closes the box that the second case opened, so the next case starts without one.
        game->msg->close();
    }

    // The loop ended with reset, so the stack is empty; this push gives it a bottom entry again.
    meth().add(tmethfn(), tmethfn(), tmethfn(), tmethfn());
    item = std::make_shared<tcountitem>();
    start(1, item);
    EXPECT_EQ(ticksuntilend(), 1) << "the next wait starts over";
    meth().reset();
    // Reusing the twait after its wait has finished does not report a cancel to the old item:
    // cancels stays 0.
    wait().reset(4, "next", nullptr);
    EXPECT_EQ(item->cancels, 0) << "a wait that ended is not broken off afterwards";
}

TEST_F(TimedWait, AnItemUsedUpDuringItsWaitGivesNoResult) {
    start(3, item);
    meth().updt();
    // The wait still runs its three ticks and pops its mode, but the destroyed item gets
    // cancelwait instead of afterwait.
    item->destroy();  // eaten, spoilt or thrown away meanwhile
    meth().updt();
    meth().updt();
    EXPECT_EQ(item->ends, 0);
    EXPECT_EQ(item->cancels, 1);
    EXPECT_EQ(meth().d.size(), 1u) << "the wait ended all the same";
}

TEST_F(TimedWait, StartingOverAWaitUnderABoxKeepsOneWaitMode) {
    installmessagemodes(meth());
    wait().start(3, "eating", item);
    game->msg->set("You caught a cold", "Ok", 0, 0, 1, 0);
    // A second start while the box is on top replaces the running wait in place: the first item is
    // cancelled, the caption changes, and no second wait mode is pushed.
    wait().start(2, "sneezing", nullptr);
    ASSERT_EQ(meth().d.size(), 3u) << "play, the wait, the box";
    EXPECT_EQ(item->cancels, 1);
    EXPECT_EQ(wait().txt, "sneezing");
    game->msg->close();
    // Once the box is closed, two ticks end the 2-tick sneezing wait. The eating item was
    // cancelled, so its ends stays 0.
    meth().updt();
    meth().updt();
    EXPECT_EQ(meth().d.size(), 1u) << "the one wait ended";
    EXPECT_EQ(item->ends, 0);
}

TEST_F(TimedWait, AfterwaitMayStartTheNextWait) {
    auto second = std::make_shared<tcountitem>();
    // The same twait object is reset and pushed again from inside its own afterwait. Two ticks
    // later the second item has ended and only play is left.
    item->then = [this, second] { start(2, second); };
    start(1, item);
    ticksuntilend();
    EXPECT_TRUE(meth().ontop(twait::modedraw()));
    meth().updt();
    meth().updt();
    EXPECT_EQ(second->ends, 1);
    EXPECT_EQ(meth().d.size(), 1u);
}

TEST_F(TimedWait, TheBarGrowsAcrossTheCanvasCentre) {
    // Every pixel gets alpha 255, so both frame pictures are fully opaque; the assertion on corner
    // checks that the corner picture was found when the frame loaded.
    savepicture("frame c.png", 4, 4, [](int32_t, int32_t, uint8_t* p) { p[3] = 255; });
    savepicture("frame s.png", 8, 3, [](int32_t, int32_t, uint8_t* p) { p[3] = 255; });
    box = std::make_shared<timgbox>();
    box->load(temp("frame.png"));
    ASSERT_TRUE(box->corner);
    plainfont(8);
    start(4, item);
    // One of four ticks has passed, so the bar is a quarter of its full width.
    meth().updt();  // a quarter done

    // Positions are checked on the canvas: the world draws modes scaled by the interface scale.
    struct tcase {
        float scale, x, w;  // canvas x of the bar, canvas width of a quarter bar
    };
    // The unscaled bar is 50 wide, a quarter of 200, and centred: 400 / scale - 100 gives unscaled
    // x 300, 100 and 700, which times the scale are the canvas positions 300, 200 and 350.
    for (const auto& c : std::vector<tcase>{{1, 300, 50}, {2, 200, 100}, {0.5f, 350, 25}}) {
        settings.uiscale = c.scale;
        settings.uiscaleinv = 1 / c.scale;
        hl().draws.clear();
        meth().draw();
        const auto rects = recorded(tdrawop::rect);
        const auto images = recorded(tdrawop::image);
        ASSERT_EQ(rects.size(), 1u);
        ASSERT_FALSE(images.empty());
        const tdrawrecord& bar = rects[0];
        EXPECT_FLOAT_EQ(bar.x * c.scale, c.x) << "scale " << c.scale;
        EXPECT_FLOAT_EQ(bar.y * c.scale, 300) << "half the canvas height";
        EXPECT_FLOAT_EQ(bar.w * c.scale, c.w);
        EXPECT_FLOAT_EQ(bar.h, 20);
        EXPECT_EQ(std::vector<int32_t>({bar.state.r, bar.state.g, bar.state.b}), std::vector<int32_t>({255, 128, 64}));
        const tdrawrecord& caption = images[0];
        EXPECT_FLOAT_EQ(caption.x, bar.x);
        EXPECT_FLOAT_EQ(caption.y, bar.y - 20 - 10) << "a line and a gap above the bar";
        EXPECT_EQ(caption.state.g, 255) << "white";
        // The corner picture is 4 wide, so the frame's left edge lies 4 units left of the bar.
        const tdrawrecord& topleft = images.back();  // the frame's last corner
        EXPECT_FLOAT_EQ(topleft.x, bar.x - 4) << "the frame's corner sits left of the bar";
        EXPECT_FLOAT_EQ(topleft.y, bar.y);
    }

    // With no ticks left the bar spans the full width.
    wait().time = 0;
    hl().draws.clear();
    wait().draw();
    EXPECT_FLOAT_EQ(recorded(tdrawop::rect)[0].w, twait::w) << "full at the end";
    wait().reset(0, "instant", item);
    hl().draws.clear();
    wait().draw();
    EXPECT_FLOAT_EQ(recorded(tdrawop::rect)[0].w, twait::w) << "a wait without a duration is full, not undefined";
}
