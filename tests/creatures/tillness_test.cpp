// Illnesses: catching, the course, forced actions beside a running action, and the overlay.
#include <algorithm>
#include <cmath>

#include "creatures/tillness.hpp"
#include "creatures/tplayerstate.hpp"
#include "environment/tmsg.hpp"
#include "fixtures/playerfixture.hpp"
#include "items/titem.hpp"
#include "items/tmeth.hpp"
#include "items/twait.hpp"
#include "objects/tobjdefs.hpp"
#include "support/twin.hpp"

namespace {

// An item whose action counts how often it finished.
class tcountitem final : public titem {
public:
    // Bumped by each call of afterwait, so the fit test can tell that the chopping action reached
    // its result exactly once.
    int32_t done = 0;
    void afterwait() override { ++done; }
};

// Each test reads its own block with illness id 2 and builds the player on tile (5, 5). Messages
// stay off unless a test turns them on.
class Illness : public tplayertest {
protected:
    void SetUp() override {
        tplayertest::SetUp();
        settings.msgson = 0;
    }
    // The block with one more illness (id 2) made of the given lines.
    std::shared_ptr<tplayerobj> withillness(const std::string& lines) {
        // The given lines come after these defaults. A probability line among them replaces the
        // 100 here, which is how the onset test gets its 0 case.
        readblock("newillness=\"Fever\"\nillnessid=2\nprobability=100\n" + lines);
        return makeplayer(5, 5);
    }
    // Looks a definition up by id among the player's illness definitions. Gives nullptr when no
    // definition has that id.
    std::shared_ptr<tillness> def(int32_t id) const {
        for (const auto& d : player->illnessdefs)
            if (d->id == id) return d;
        return nullptr;
    }
};

// Only the two extreme probabilities are tried, so the count over 100 tries is exact rather than
// random. Each try clears the list, so every setillness starts from no illness.
TEST_F(Illness, ProbabilityDecidesTheOnsetAndCatchingAgainRenews) {
    struct tcase {
        int32_t probability;
        int32_t caught;  // of 100 tries
    };
    for (const tcase c : {tcase{0, 0}, tcase{100, 100}}) {
        auto p = withillness("max=1\nduration=1\nmsg=\"Feverish\", \"OK\"\nprobability=" + std::to_string(c.probability) + "\n");
        int32_t caught = 0;
        for (int k = 0; k < 100; ++k) {
            p->setillness(2);
            caught += static_cast<int32_t>(p->currentillness.size());
            p->currentillness.clear();
        }
        EXPECT_EQ(caught, c.caught) << c.probability;
        // Called before the next case reads its block, so that case starts from fresh definitions.
        renewobjdefs();
    }
    auto p = withillness("max=1\nduration=1\nmsg=\"Feverish\", \"OK\"\n");
    settings.msgson = 1;
    p->setillness(2);
    // With messages on, catching posts only the first text of the msg pair.
    EXPECT_EQ(game->msg->txt, std::vector<std::string>{"Feverish"});
    p->setillness(2);
    EXPECT_EQ(p->currentillness.size(), 1u);  // renewed, not caught twice
    p->setillness(7);  // an id no illness has
    EXPECT_EQ(p->currentillness.size(), 1u);
}

// With max 2, pos 3 lies in the falling half. Catching again mirrors it around max: 2 * 2 - 3 = 1.
// The action counter is mirrored too: actionfreq - 0.25.
TEST_F(Illness, CatchingItInItsFallingHalfMirrorsItBack) {
    auto p = withillness("max=2\nduration=1\nactionfreq=1\n");
    p->setillness(2);
    auto& i = *p->currentillness[0];
    i.pos = 3;  // 1.5 times max: falling
    i.actionfreqc = 0.25f;
    p->setillness(2);
    EXPECT_FLOAT_EQ(i.pos, 1);
    EXPECT_FLOAT_EQ(i.actionfreqc, i.actionfreq - 0.25f);
    i.pos = 1.5f;  // rising: left alone
    p->setillness(2);
    EXPECT_FLOAT_EQ(i.pos, 1.5f);
}

// pingpong is read through the kept pointer after the illness leaves the list. The 1000-tick cap
// stops the loop if the illness never ends. The course should climb to max 0.5 and sink back to
// almost 0 at about 720 ticks.
TEST_F(Illness, TheCourseRisesFallsAndEnds) {
    auto p = withillness("max=0.5\nduration=1\n");  // one game hour: 720 ticks
    p->setillness(2);
    auto i = p->currentillness[0];
    int32_t ticks = 0;
    float peak = 0;
    for (; !p->currentillness.empty() && ticks < 1000; ++ticks) {
        game->updt();
        peak = std::max(peak, i->pingpong);
    }
    EXPECT_NEAR(ticks, 720, 1);
    EXPECT_NEAR(peak, 0.5f, 0.001f);
    EXPECT_LT(i->pingpong, 0.01f);
}

// The three blocks give no duration, no max, or a zero duration. The reports they raise on stderr
// are captured and dropped. In each case speed must stay finite, one update must end the illness,
// the player's position must stay finite, and no wait mode may be pushed.
TEST_F(Illness, WithoutADurationItEndsAtOnceAndNothingTurnsNaN) {
    for (const std::string lines : {"max=0.5\nshiver=true\n", "shiver=1\n", "max=0.5\nduration=0\nshiver=true\nactionfreq=2\n"}) {
        testing::internal::CaptureStderr();
        auto p = withillness(lines);
        testing::internal::GetCapturedStderr();
        p->setillness(2);
        ASSERT_EQ(p->currentillness.size(), 1u) << lines;
        const auto i = p->currentillness[0];
        EXPECT_TRUE(std::isfinite(i->speed)) << lines;
        game->updt();
        EXPECT_TRUE(p->currentillness.empty()) << lines;
        EXPECT_TRUE(std::isfinite(p->x) && std::isfinite(p->y)) << lines;
        EXPECT_FALSE(game->meth->ontop(twait::modedraw())) << lines;
        renewobjdefs();
        game->bucket.o.clear();
    }
}

// Case by case: without actionfreq there are no fits. actionfreq written before max and duration
// is reported and does nothing. A negative one does nothing and is not reported. 0.25 with a zero
// action duration gives three fits over the course.
TEST_F(Illness, ForcedActionsOnlyWithAFrequencyWrittenAfterItsCourse) {
    struct tcase {
        const char* lines;
        bool reported;
        int32_t actions;  // over the whole course of 720 ticks
    };
    const tcase cases[] = {{"max=1\nduration=1\n", false, 0},
                           {"actionfreq=0.25\nmax=1\nduration=1\n", true, 0},
                           {"max=1\nduration=1\nactionfreq=-1\n", false, 0},
                           {"max=1\nduration=1\nactionfreq=0.25\nactionduration=0\n", false, 3}};
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        auto p = withillness(c.lines);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("actionfreq") != std::string::npos, c.reported) << c.lines << err;
        p->setillness(2);
        auto i = p->currentillness[0];
        int32_t actions = 0;
        for (int k = 0; k < 720 && !i->destroyed; ++k) {
            // Per tick, the health modifier is zeroed before the update and restored after it. A
            // forced action shows up as a drop below zero and is counted once.
            const float before = need(tplayerobj::mhealth).modifier;
            need(tplayerobj::mhealth).modifier = 0;
            i->health = -1;
            i->updt();
            actions += need(tplayerobj::mhealth).modifier < 0 ? 1 : 0;
            need(tplayerobj::mhealth).modifier = before;
            game->meth->updt();  // a zero-length wait ends at once
        }
        EXPECT_EQ(actions, c.actions) << c.lines;
        renewobjdefs();
        game->bucket.o.clear();
    }
}

// The action is a 60-tick wait. A fit falls due at tick 37 but must not replace it. After 59
// updates the chopping is still running and unfinished; the 60th update both finishes it and
// starts the 12-tick cough.
TEST_F(Illness, AFitNeverCutsARunningActionShort) {
    // Fits every 36 ticks, each a wait of 12 ticks.
    auto p = withillness("max=1\nduration=1\nactionfreq=0.05\nactionduration=1\nactiontext=\"Cough\"\n");
    p->setillness(2);
    auto item = std::make_shared<tcountitem>();
    game->wait->reset(60, "Chopping", item);
    game->meth->add(game->wait->mode());
    for (int k = 0; k < 59; ++k) game->updt();
    EXPECT_EQ(game->wait->txt, "Chopping");  // the fit due at tick 37 waits
    EXPECT_EQ(item->done, 0);
    game->updt();  // the action ends with its result, and the fit follows in the same tick
    EXPECT_EQ(item->done, 1);
    EXPECT_EQ(game->wait->txt, "Cough");
    EXPECT_TRUE(game->meth->ontop(twait::modedraw()));
    EXPECT_EQ(game->wait->maxtime, 12);
}

// blend maps xorblend, shadeblend and alphablend to 1, 5 and 3. Only the xor case sets xormode on
// its draws, and the draw state must be back off afterwards.
TEST_F(Illness, OnlyAnXorIllnessInvertsAndItsStrengthScalesThePicture) {
    canvas = std::make_shared<tcan>();
    canvas->w = 800, canvas->h = 600;
    for (const auto& [word, blend] : {std::pair{"xorblend", 1}, std::pair{"shadeblend", 5}, std::pair{"alphablend", 3}}) {
        auto i = std::make_shared<tillness>();
        i->initin("blend", word);
        EXPECT_EQ(i->blend, blend);
        i->img = img_create(4, 3, 1, 0);
        const tpixmap src = img_lock(i->img, 0);
        std::fill(src.pixels, src.pixels + 4 * 3 * 4, uint8_t{200});
        img_unlock(i->img, 0);
        i->img2 = img_create(4, 3, 1, 0);
        i->pingpong = 0.5f;
        hl().draws.clear();
        i->draw();
        ASSERT_EQ(hl().draws.size(), 4u);  // four copies cover the canvas however it scrolls
        for (const auto& d : hl().draws) EXPECT_EQ(d.state.xormode, blend == 1) << word;
        EXPECT_FALSE(hl().state.xormode);
        // For xor, the colour bytes of img2 are the 200s of img scaled by pingpong 0.5, which
        // gives 100. Alpha stays 200. The byte at row 2, pixel 3, channel 2 checks that the last
        // row was written too.
        if (blend == 1) {
            const tpixmap out = img_lock(i->img2, 0);
            EXPECT_EQ(out.pixels[0], 100);                          // colour at half strength
            EXPECT_EQ(out.pixels[3], 200);                          // alpha kept
            EXPECT_EQ(out.pixels[out.pitch * 2 + 3 * 4 + 2], 100);  // the last row too
            img_unlock(i->img2, 0);
        } else {
            // The other blends carry pingpong as the draw alpha instead of changing pixels.
            EXPECT_FLOAT_EQ(hl().draws[0].state.alpha, 0.5f);
            EXPECT_EQ(hl().draws[0].state.blend, blend);
        }
    }
}

// A 200 x 100 picture on an 800-wide canvas gives scx 800 / 200 = 4. After a resize to 1000 x 500,
// both the definition and the live copy must show 5: 1000 / 200 and 500 / 100.
TEST_F(Illness, ACanvasResizeRescalesDefinitionsAndActiveCopies) {
    canvas = std::make_shared<tcan>();
    canvas->w = 800, canvas->h = 600;
    const std::string pic = temp("fever.png");
    ASSERT_TRUE(img_savepng(img_create(200, 100, 1, 0), 0, pic));
    auto p = withillness("file=\"" + pic + "\"\nmax=1\nduration=1\n");
    EXPECT_FLOAT_EQ(def(2)->scx, 4);
    p->setillness(2);
    canvas->w = 1000, canvas->h = 500;
    p->resizescreen();
    EXPECT_FLOAT_EQ(def(2)->scx, 5);
    EXPECT_FLOAT_EQ(p->currentillness[0]->scx, 5);
    EXPECT_FLOAT_EQ(p->currentillness[0]->scy, 5);
}

}  // namespace
