// The world's clock, daylight, rescue draw, radial stamps, material list and update window.
#include <cmath>
#include <fstream>

#include "creatures/tplayerobj.hpp"
#include "environment/tmsg.hpp"
#include "environment/tquickmsg.hpp"
#include "environment/tsnd.hpp"

#include "fixtures/worldfixture.hpp"
#include "items/tmeth.hpp"
#include "items/twait.hpp"
#include "world/tworlddefs.hpp"

namespace {

class World : public tworldtest {};

// Saved games hold the shown-once bits: each message keeps its own, at the value it has always had.
TEST_F(World, EachShownOnceMessageHasItsOwnBitAtItsSavedValue) {
    // Each pair is a cast flag and the value that saved games store for it.
    const std::pair<int32_t, int32_t> bits[] = {
        {tgame::castfoodswim, 0x1}, {tgame::castswim, 0x2},    {tgame::castthirst, 0x10},
        {tgame::casthunger, 0x20},  {tgame::castcold, 0x40},   {tgame::castsleep, 0x80},
        {tgame::casthot, 0x100},    {tgame::castrescue, 0x200}, {tgame::castthunder, 0x400},
    };
    int32_t all = 0;
    for (const auto& [bit, saved] : bits) {
        EXPECT_EQ(bit, saved);
        // Every bit must be free in what earlier pairs have collected, so no two messages share a
        // bit.
        EXPECT_EQ(all & bit, 0) << "bit " << bit << " is shared";
        all |= bit;
        // castonce answers false on the first call, which marks the message as shown, and true
        // after that; so msgcasted ends as the OR of all nine bits.
        EXPECT_FALSE(game->castonce(bit)) << bit;
        EXPECT_TRUE(game->castonce(bit)) << bit;
    }
    EXPECT_EQ(game->msgcasted, all);
}

TEST_F(World, RadialStampAddsAndTakesBack) {
    grid(12, 12);
    // A stamp centred on (5, 5) with radius 3 and strength 100; the same call with -1 as the last
    // argument takes it back out.
    game->setlight(5, 5, 3, 100, 1);
    struct tcase {
        int dx, dy, want;
    };
    // d = trunc((3 - distance) * 100 / 3)
    const tcase cases[] = {{0, 0, 100}, {1, 0, 66}, {0, -1, 66}, {1, 1, 52}, {2, 0, 33},
                           {2, 2, 5},   {3, 0, 0},  {2, 1, 25}};
    // dx moves along columns and dy along rows, matching g[column][row].
    for (const auto& c : cases) EXPECT_EQ(game->g[5 + c.dx][5 + c.dy].light, c.want) << c.dx << "," << c.dy;
    game->setlight(5, 5, 3, 100, -1);
    for (const auto& column : game->g)
        for (const auto& t : column) EXPECT_EQ(t.light, 0);
    // A light stamp leaves warmth untouched.
    EXPECT_EQ(game->g[5][5].warmth, 0);
}

TEST_F(World, RadialStampSkipsTilesOutsideTheGrid) {
    grid(4, 4);
    // A stamp at the corner (0, 0) covers tiles at negative columns and rows; these are skipped,
    // and only the tiles inside the grid change.
    game->setwarmth(0, 0, 3, 30, 1);
    EXPECT_EQ(game->g[0][0].warmth, 30);
    EXPECT_EQ(game->g[1][1].warmth, 15);  // (3 - 1.414) * 30 / 3
    game->setwarmth(0, 0, 0, 30, 1);      // a zero radius stamps nothing
    EXPECT_EQ(game->g[0][0].warmth, 30);
}

TEST_F(World, DaylightAtMidnightAndNoon) {
    struct tcase {
        int32_t time;
        float brightness, temperature, alpha, len, rot;
    };
    // Times are seconds of a day, and 43200 is noon. At midnight the light is dim and cold with no
    // shadow alpha and a long shadow at -60 degrees; at noon it is full and the shadow is short
    // and unrotated.
    const tcase cases[] = {
        {0, 24, -10, 0, 1.8f, -60},
        {43200, 255, 0, 0.4f, 0.3f, 0},
    };
    for (const auto& c : cases) {
        game->time = c.time;
        game->daylight();
        EXPECT_NEAR(game->brightness, c.brightness, 1e-3) << c.time;
        EXPECT_NEAR(game->temperature, c.temperature, 1e-4) << c.time;
        EXPECT_NEAR(game->shadowalpha, c.alpha, 1e-5) << c.time;
        EXPECT_NEAR(game->shadowlen, c.len, 1e-5) << c.time;
        EXPECT_NEAR(game->shadowrot, c.rot, 1e-4) << c.time;
        // rotsin follows the sine of shadowrot in degrees, checked loosely.
        EXPECT_NEAR(game->rotsin, std::sin(c.rot * 3.14159265f / 180), 1e-2);
    }
}

TEST_F(World, DayChangeDrawsTheRescue) {
    grid(4, 4);
    // Each tick adds 5 to the clock, so 86395 wraps to 0. That starts day 4 and sets night for one
    // tick, and the next tick reaches 5 with night cleared.
    game->time = 86395;
    game->days = 3;
    game->rescue = 100;  // always drawn
    game->updt();
    EXPECT_EQ(game->time, 0);
    EXPECT_EQ(game->days, 4);
    EXPECT_EQ(game->night, 1);
    // The drawn arrival is some second of the day from 1 to 86399.
    EXPECT_GE(game->rescuetime, 1);
    EXPECT_LE(game->rescuetime, 86399);
    game->updt();
    EXPECT_EQ(game->night, 0);
    EXPECT_EQ(game->time, 5);

    game->time = 86395;
    game->rescue = 0;  // never drawn
    game->rescuetime = 0;
    game->updt();
    EXPECT_EQ(game->rescuetime, 0);
}

TEST_F(World, RescueArrivesOnce) {
    grid(4, 4);
    // A real four-channel sound lets the test check that the end sound is playing.
    snd = std::make_shared<tsnd>();
    snd->init(4);
    tplayerobj::cls().endsound.smp = std::make_shared<tsnddata>();
    // The end sound gets 22050 silent samples, so there is something to play.
    tplayerobj::cls().endsound.smp->pcm.assign(22050, 0);
    tplayerobj::cls().msgrescued = {"A ship!", "Hooray"};
    game->resetactions();  // boxes open over the play mode
    game->rescuetime = 100;
    game->time = 90;
    // This tick moves the clock from 90 to 95, still short of rescuetime 100, so no rescue yet.
    game->updt();
    EXPECT_EQ(game->msgcasted & 0x200, 0);
    EXPECT_EQ(game->msg->open, 0);
    game->msg->set("Thirsty", "OK", 0, 0, 1, 0);  // a warning nobody answered yet
    game->updt();  // the box holds the world: no ship comes meanwhile
    EXPECT_EQ(game->time, 95);
    EXPECT_EQ(game->msgcasted & 0x200, 0);
    game->msg->close();
    game->updt();  // 100: the ship comes with its sound and a box that shows however messages are set
    EXPECT_EQ(game->msgcasted & 0x200, 0x200);
    EXPECT_TRUE(snd->playing(tplayerobj::cls().endsound.chn, tplayerobj::cls().endsound));
    EXPECT_EQ(game->msg->open, 1);
    // Only the first entry of msgrescued becomes the box text.
    EXPECT_EQ(game->msg->txt, std::vector<std::string>{"A ship!"});
    game->msg->close();
    // The rescue bit is now set, so further ticks do not open the rescue box again.
    for (int i = 0; i < 3; ++i) game->updt();
    EXPECT_EQ(game->msg->open, 0);
}

TEST_F(World, ABoxWaitingForAnAnswerHoldsTheWorldAQuickMessageDoesNot) {
    grid(4, 4);
    game->resetactions();
    game->time = 1000;
    // A passing message with no answer button does not hold the world; the clock still moves from
    // 1000 to 1005.
    game->msg->set("Passing by", "", 0, 0, 0, 1);
    game->updt();
    EXPECT_EQ(game->time, 1005);
    game->msg->set("Answer me", "OK", 0, 0, 1, 0);
    // A box with an "OK" answer holds the world.
    EXPECT_TRUE(game->held());
    for (int k = 0; k < 3; ++k) game->updt();
    EXPECT_EQ(game->time, 1005) << "no clock, needs, animals or weather behind the box";
    // A mode pushed over the box (an illness's fit) runs its course first.
    game->meth->add(game->wait->mode());
    // While a mode sits above the box, the world is not held.
    EXPECT_FALSE(game->held());
    game->meth->remove(twait::modedraw());
    game->msg->close();
    game->updt();
    // With the mode removed and the box closed, the clock moves on from 1005 to 1010.
    EXPECT_EQ(game->time, 1010);
}

TEST_F(World, NoRescueIsDrawnForTheDeadAndNoneComesToThem) {
    grid(4, 4);
    game->resetactions();
    player = std::make_shared<tplayerobj>();
    player->alive = 0;
    tplayerobj::cls().msgrescued = {"A ship!", "Hooray"};
    // The death box was answered: the world goes on, and no ship comes for the dead.
    game->rescue = 100;  // drawn for sure, were anybody alive
    game->time = 86395;
    game->updt();
    // A rescue of 100 would always be drawn at the day change, but the dead player gets no draw.
    EXPECT_EQ(game->rescuetime, 0);

    game->rescuetime = 100;  // drawn while the castaway still lived
    game->time = 95;
    game->updt();
    game->updt();
    // Two ticks take the clock from 95 to 105, past the arrival at 100.
    ASSERT_GT(game->time, game->rescuetime);
    EXPECT_EQ(game->msgcasted & tgame::castrescue, 0);
    EXPECT_EQ(game->msg->open, 0) << "no rescue box over the dead";
}

TEST_F(World, AutosaveNames) {
    // The day number is zero-padded to four characters, sign included, so -1 gives "00-1". Wider
    // numbers such as 12345 are kept whole.
    EXPECT_EQ(tgame::autosavename(-1), "auto00-1.gam");  // the first day change
    EXPECT_EQ(tgame::autosavename(7), "auto0007.gam");
    EXPECT_EQ(tgame::autosavename(12345), "auto12345.gam");
}

TEST_F(World, FailedAutosaveKeepsTheOlderSaves) {
    // This build cannot store a world yet: the autosave must say so and leave the files be.
    auto old = std::filesystem::current_path();
    // The test works in the per-test temporary directory, so its files are created there and
    // removed in TearDown.
    std::filesystem::current_path(dir);
    { std::ofstream("auto0005.gam") << "old"; }
    tquickmsg::quickmsgs.clear();
    game->days = 7;
    game->autosave();
    EXPECT_TRUE(std::filesystem::exists("auto0005.gam"));
    EXPECT_FALSE(std::filesystem::exists("auto0007.gam"));
    ASSERT_EQ(tquickmsg::quickmsgs.size(), 1u);
    EXPECT_EQ(tquickmsg::quickmsgs[0].txt, "msggamenotsaved");  // no status texts loaded
    tquickmsg::quickmsgs.clear();
    std::filesystem::current_path(old);
}

TEST_F(World, AllMaterialPairs) {
    // allmaterial is a flat list of (id, count) pairs. Adding to an id that is already listed adds
    // to its count, so 5 ends at 3 + 2 = 5.
    game->addallmaterial(5, 3);
    game->addallmaterial(7, 1);
    game->addallmaterial(5, 2);
    EXPECT_EQ(game->allmaterial, (std::vector<int32_t>{5, 5, 7, 1}));
    // A count that reaches zero removes the pair: 5 - 5 = 0 drops id 5.
    game->addallmaterial(5, -5);
    EXPECT_EQ(game->allmaterial, (std::vector<int32_t>{7, 1}));
    game->addallmaterial(7, -1);
    EXPECT_TRUE(game->allmaterial.empty());
}

TEST_F(World, GridLayoutAndItsInverse) {
    game->szx = 60;
    game->szy = 40;
    game->ofsy = 10;
    game->ofsx = -8;
    // A tile's x is column * szx + row * ofsx, and its y is row * szy + column * ofsy. For (4, 3)
    // that gives x = 240 - 24 = 216 and y = 120 + 40 = 160.
    game->setgridsize(6, 5);
    const ttileobj& t = game->g[4][3];
    EXPECT_EQ(t.ox, 4);
    EXPECT_EQ(t.oy, 3);
    EXPECT_FLOAT_EQ(t.x, 4 * 60 + 3 * -8.0f);
    EXPECT_FLOAT_EQ(t.y, 3 * 40 + 4 * 10.0f);
    int32_t c = -1, r = -1;
    // gridpos inverts the layout, so a point just inside the tile's origin maps back to column 4,
    // row 3.
    game->gridpos(t.x + 1, t.y + 1, c, r);
    EXPECT_EQ(c, 4);
    EXPECT_EQ(r, 3);
}

TEST_F(World, ZeroGridStepGivesAFiniteLayout) {
    // No tile size is set here, so the grid step is zero. gridpos then answers (0, 0), and tile
    // positions stay finite rather than dividing by zero.
    game->setgridsize(3, 3);
    EXPECT_EQ(game->ofssxz, 0);
    EXPECT_EQ(game->ofssyz, 0);
    int32_t c = -1, r = -1;
    game->gridpos(100, 100, c, r);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(std::isfinite(game->g[2][2].x));
}

// A damaged save once placed a tree trillions of units away, past what a column number holds.
TEST_F(World, PositionFarOffTheGridNamesATileFarOffTheGrid) {
    game->szx = 60;
    game->szy = 40;
    game->setgridsize(6, 5);
    int32_t c = 0, r = 0;
    // Coordinates of about 1e15 map to a column and row that lie well off the grid, yet stay
    // within ±1e9, so the int32 outputs do not overflow.
    game->gridpos(-2.8e15f, 3.0e15f, c, r);
    EXPECT_LT(c, -1000000);
    EXPECT_GE(c, -1000000000);
    EXPECT_GT(r, 1000000);
    EXPECT_LE(r, 1000000000);
}

TEST_F(World, FindobjReportsColumnRowAndIndex) {
    grid(5, 5);
    // Two counters share tile (3, 2), so the second sits at index 1 in that tile's list.
    putcounter(3, 2);
    auto o = putcounter(3, 2);
    int32_t c = -1, r = -1, i = -1;
    EXPECT_EQ(game->findobj(o, c, r, i), 1);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(i, 1);
    auto stray = std::make_shared<tcountobj>();
    // An object that was never placed gives 0 and leaves c, r and i as they were.
    EXPECT_EQ(game->findobj(stray, c, r, i), 0);
    EXPECT_EQ(c, 3);  // unchanged
}

TEST_F(World, GeneralSectionSetsLayoutAndLimits) {
    // Only keys under [general] count; the textheight in [other] is ignored, so 18 stays.
    game->init(text("[general]\n"
                    "offset=11, -11\n"
                    "size=63.05, 63.05\n"
                    "textheight=18\n"
                    "maxrain=300\n"
                    "maxparticles=40\n"
                    "[other]\n"
                    "textheight=99\n"));
    // The offset is read as y first, then x: "11, -11" sets ofsy to 11 and ofsx to -11.
    EXPECT_FLOAT_EQ(game->ofsy, 11);
    EXPECT_FLOAT_EQ(game->ofsx, -11);
    EXPECT_FLOAT_EQ(game->szx, 63.05f);
    EXPECT_FLOAT_EQ(game->szy, 63.05f);
    EXPECT_EQ(textheight, 18);
    EXPECT_EQ(worlddefs().maxrain, 300);
    EXPECT_EQ(worlddefs().maxparticles, 40);
    EXPECT_NEAR(game->rot, 9.8965f, 1e-3);  // -atan2(-11, 63.05) in degrees
    game->setgridsize(2, 2);
    // setgridsize derives tilecenterx from rot, as 32·cos − 32·sin truncated to an integer.
    EXPECT_EQ(game->tilecenterx, int32_t(32 * std::cos(game->rot * 3.14159265 / 180) - 32 * std::sin(game->rot * 3.14159265 / 180)));
    EXPECT_FLOAT_EQ(game->g[1][1].x, 63 + -11.0f);  // trunc(1 * 63.05) + 1 * ofsx
}

}  // namespace
