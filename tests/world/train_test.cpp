// Rain and thunder: phases, drops, the flash, the storm warning and the lightning strike.
#include <algorithm>
#include <string>
#include <vector>

#include "environment/tmsg.hpp"
#include "environment/tquickmsg.hpp"
#include "environment/tsnd.hpp"
#include "environment/twind.hpp"
#include "fixtures/playerfixture.hpp"
#include "objects/tfireobj.hpp"
#include "support/codes.hpp"
#include "support/numbers.hpp"
#include "support/trnd.hpp"
#include "support/ttimer2.hpp"
#include "support/twin.hpp"
#include "world/train.hpp"

namespace {

// Weather tests share this fixture. It sets up a fire kind, a player at 3, 4, an eight-channel
// mixer, a frame timer on a quiet tick, an 800x600 canvas and the storm's damage and messages.
class Weather : public tplayertest {
protected:
    // Frame ticks whose successor has none of the bits of `thunderevery`, and one that has.
    static constexpr int32_t thundertick = 255, quiettick = 2;

    void SetUp() override {
        tplayertest::SetUp();
        readblock();
        // The wild fire burns on bare land (bit 2: beach), not on the bare deep sea (bit 0).
        tobj::init(text(block() + "new=fire\nid=110\nallowedbiomes=0100\n"));
        castaway = makeplayer(3, 4);
        snd = std::make_shared<tsnd>();
        snd->init(8);
        frametimer = ttimer2::create(20);
        // Starting on the quiet tick means no update thunders unless a test moves the timer to
        // thundertick.
        frametimer->setticks(quiettick);
        canvas = std::make_shared<tcan>();
        canvas->w = 800;
        canvas->h = 600;
        // A strike costs this much health. The tests expect the full -20 where no fire takes and
        // half of it, -10, where one does.
        train::cls().thunderhealth = -20;
        train::cls().msgthunder = {"Storm", "OK"};
        // @1 is replaced by the damage percent, as in "Struck -10%".
        train::cls().msglightning = "Struck @1";
    }

    // One second at 11025 Hz of constant 8-bit level 200, loaded so it can be played on a channel.
    static tsmp tone() {
        tsound raw = snd_sample(11025, 11025, 0);
        raw->raw8.assign(11025, 200);
        tsmp s;
        s.smp = snd_load(raw, 0);
        return s;
    }
    // n sets how many thunder sounds exist. The flash tests use 4, and with none the storm never
    // thunders.
    static void thunders(size_t n) { game->rain->thundersnd.assign(n, tone()); }
    // A storm in progress: raining with thunder, no drops, long before its end.
    static train& storm() {
        train& rain = *game->rain;
        rain.dir = 1;
        rain.time = 1000;
        rain.usethunder = 1;
        return rain;
    }
    // Finds a live lightning fire of the real fire type on the tile, or returns null.
    static tobj* fireon(int32_t c, int32_t r) {
        for (const auto& o : game->g[static_cast<size_t>(c)][static_cast<size_t>(r)].o)
            if (o->id == obj_lightningfire && !o->destroyed && dynamic_cast<tfireobj*>(o.get())) return o.get();
        return nullptr;
    }
    // Gives the text of the newest quick message, or an empty string if there is none.
    static std::string lastquick() {
        return tquickmsg::quickmsgs.empty() ? std::string() : tquickmsg::quickmsgs.back().txt;
    }

    std::shared_ptr<tplayerobj> castaway;
};

}  // namespace

TEST_F(Weather, PhasesAlternateWithSeededLengthsAndTheLoopFollows) {
    rnd = std::make_shared<trnd>(11);
    // expect is a twin of the game's generator. It must draw in the same order, the thunder flag
    // first and then the phase length.
    trnd expect(11);
    train& rain = *game->rain;
    rain.rainsnd = tone();
    // A dry phase whose time has run out, so the next update turns it rainy.
    rain.dir = -1;
    rain.time = 0;
    rain.updt();
    EXPECT_EQ(rain.dir, 1);
    EXPECT_EQ(rain.usethunder, expect.rndint(2));
    EXPECT_EQ(rain.time, expect.rndint(train::rainyticks));
    const tchn& loop = snd->chn[static_cast<size_t>(rain.rainsnd.chn)];
    ASSERT_TRUE(snd->playing(rain.rainsnd.chn, rain.rainsnd));
    EXPECT_EQ(loop.mode, 1) << "the loop fades in";
    // The rain loop starts in fade mode at 0.0125 per tick rather than at full volume.
    EXPECT_FLOAT_EQ(loop.fadespeed, 0.0125f);

    // With thunder off, the only random draws left are the phase ones, so expect stays in step.
    rain.usethunder = 0;
    // With time 2 the rain holds for two more updates, and the third turns it dry with a length
    // drawn from dryticks.
    rain.time = 2;
    rain.updt();
    rain.updt();
    EXPECT_EQ(rain.dir, 1) << "the phase lasts its time";
    rain.updt();
    EXPECT_EQ(rain.dir, -1);
    EXPECT_EQ(rain.time, expect.rndint(train::dryticks));
    EXPECT_EQ(loop.mode, 1);
    EXPECT_FLOAT_EQ(loop.fadeto, 0.0f) << "the loop fades out";
}

TEST_F(Weather, DropsComeOneATickAndSlantWithTheWind) {
    train& rain = *game->rain;
    rain.d.assign(3, traindrop{100, 600, 0, 30, 0});  // at the bottom, as a reset leaves them
    rain.dir = 1;
    rain.time = 1000;
    game->wind->wind = 6;
    std::vector<int32_t> counts;
    for (int32_t k = 0; k < 5; ++k) {
        rain.updt();
        counts.push_back(rain.count);
    }
    rain.dir = -1;
    for (int32_t k = 0; k < 4; ++k) {
        rain.updt();
        counts.push_back(rain.count);
    }
    // The count rises by one each rainy tick up to the three drops there are, then falls by one
    // each dry tick and stops at 0.
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 3, 3, 3, 2, 1, 0, 0}));
    for (const traindrop& drop : rain.d) {
        // Each drop takes the wind as its sideways speed and a fall speed in the range 20 to 40,
        // and its rotation follows that velocity.
        EXPECT_FLOAT_EQ(drop.spx, 6.0f);
        EXPECT_GE(drop.spy, 20.0f);
        EXPECT_LT(drop.spy, 40.0f);
        EXPECT_FLOAT_EQ(drop.rot, -angleto(6.0f, drop.spy)) << "the streak leans into its fall";
    }
}

TEST(RainDrop, LeavingTheCanvasComesBackAtTheOppositeEdge) {
    struct tcase {
        const char* what;
        traindrop drop;
        float x, y;      // where it is after the tick; -1: anywhere on the canvas
        bool respawned;  // it came back as a new drop
    };
    rnd = std::make_shared<trnd>(3);
    const std::vector<tcase> cases = {
        {"falling inside", {10, 10, 5, 30, 0}, 15, 40, false},
        {"past the left edge", {2, 10, -5, 30, 0}, 799, -1, true},
        {"past the right edge", {798, 10, 5, 30, 0}, 0, -1, true},
        {"below the bottom", {10, 590, 5, 30, 0}, -1, 0, true},
    };
    for (const auto& c : cases) {
        traindrop d = c.drop;
        // The wind is -4 on an 800x600 canvas. A drop inside simply moves by its speed (10 + 5, 10
        // + 30). Leaving by the left (2 - 5) brings it back at x 799, leaving by the right (798 +
        // 5) brings it back at 0, and falling below (590 + 30) brings it back at y 0.
        d.updt(-4, 800, 600);
        if (c.x >= 0) {
            EXPECT_FLOAT_EQ(d.x, c.x) << c.what;
        }
        if (c.y >= 0) {
            EXPECT_FLOAT_EQ(d.y, c.y) << c.what;
        }
        EXPECT_TRUE(d.x >= 0 && d.x < 800 && d.y >= 0 && d.y < 600) << c.what;
        EXPECT_FLOAT_EQ(d.spx, c.respawned ? -4.0f : c.drop.spx) << c.what << ": the wind only reaches a new drop";
    }
    // Clearing the shared generator keeps later tests from inheriting its state.
    rnd = nullptr;
}

TEST_F(Weather, ThunderOnASeededDrawFlashesAndWarnsOnce) {
    rnd = std::make_shared<trnd>(5);
    trnd expect(5);
    thunders(4);
    train& rain = storm();
    frametimer->setticks(thundertick);
    game->brightness = 100;
    rain.updt();
    // The force is 1 to 4, from one draw over four sounds. The flash adds force * 255 / 4 in
    // integer maths, so force 2 adds 127.
    const int32_t force = 1 + expect.rndint(4);
    EXPECT_FLOAT_EQ(game->brightness, static_cast<float>(100 + force * 255 / 4));
    // The flash has already lost one step on the tick it started.
    EXPECT_EQ(rain.thunderforce, force - 1);
    EXPECT_TRUE(snd->playing(rain.thundersnd[static_cast<size_t>(force - 1)].chn, rain.thundersnd[static_cast<size_t>(force - 1)]));
    // msgcasted records the thunder warning, which is what later keeps it from repeating.
    EXPECT_EQ(game->msgcasted, tgame::castthunder);
    EXPECT_TRUE(game->msg->open) << "the first thunder of a game opens the warning";
    EXPECT_EQ(game->msg->txt, std::vector<std::string>{"Storm"});

    game->msg->close();
    // The timer is still on thundertick, so the next update thunders again.
    rain.thunderforce = 0;
    game->brightness = 100;
    rain.updt();
    EXPECT_GT(game->brightness, 100.0f) << "it thunders again";
    EXPECT_FALSE(game->msg->open) << "later thunder warns no more";
}

TEST_F(Weather, ThunderWarningHasABitOfItsOwn) {
    // After the storm warning, the first thirst warning still opens its own box.
    thunders(4);
    storm();
    frametimer->setticks(thundertick);
    game->rain->updt();
    game->msg->close();
    need(tplayerobj::mthirst).pos = 20;
    castaway->preupdt();
    castaway->postupdt();
    EXPECT_TRUE(game->msg->open);
    EXPECT_EQ(game->msg->txt, std::vector<std::string>{"Thirsty"});
}

TEST_F(Weather, FlashLastsAsManyTicksAsItsStrength) {
    thunders(4);
    for (int32_t strength = 1; strength <= 4; ++strength) {
        train& rain = *game->rain;
        rain.dir = 1;
        rain.time = 1000;
        rain.usethunder = 0;
        rain.thunderforce = strength;
        std::vector<float> added;
        // The brightness is reset each tick as the world would do it. A flash of strength s adds
        // max(0, s - k) * 255 / 4 on tick k, so strength 3 gives 191, 127, 63 and then 0.
        for (int32_t k = 0; k < 6; ++k) {
            game->brightness = 100;  // the daylight, as the world sets it each tick
            rain.updt();
            added.push_back(game->brightness - 100);
        }
        std::vector<float> expected;
        for (int32_t k = 0; k < 6; ++k) expected.push_back(static_cast<float>(std::max(0, strength - k) * 255 / 4));
        EXPECT_EQ(added, expected) << "strength " << strength;
    }
}

// With no thunder sounds, even a thunder tick leaves the flash, the brightness and the warnings
// untouched.
TEST_F(Weather, NoThunderSoundsMeansNoThunder) {
    train& rain = storm();
    frametimer->setticks(thundertick);
    for (int32_t k = 0; k < 3; ++k) {
        game->brightness = 100;
        rain.updt();
        EXPECT_EQ(rain.thunderforce, 0);
        EXPECT_FLOAT_EQ(game->brightness, 100.0f);
    }
    EXPECT_EQ(game->msgcasted, 0) << "no warning for a storm that cannot thunder";
    // A leftover flash with no sounds must add nothing and must not fail.
    rain.thunderforce = 3;  // a flash without sounds to scale it by
    EXPECT_NO_FATAL_FAILURE(rain.updt());
    EXPECT_FLOAT_EQ(game->brightness, 100.0f);
}

TEST_F(Weather, LightningSetsTheDrawnTileOnFireAndHurtsWhoStandsThere) {
    thunders(4);
    // The first seed whose thunder is the fourth, the lightning.
    int32_t seed = 0;
    while (trnd(seed).rndint(4) != 3) ++seed;
    trnd expect(seed);
    expect.rndint(4);
    const int32_t c = expect.rndint(12), r = expect.rndint(12);
    rnd = std::make_shared<trnd>(seed);
    // Beach ground lets the fire stand even if the strike removes what is there.
    ground(c, r, beach);
    auto standing = putcounter(c, r);
    castaway->set(c, r);
    settings.soundson = 0;
    train& rain = storm();
    frametimer->setticks(thundertick);
    rain.updt();
    ASSERT_NE(fireon(c, r), nullptr);
    EXPECT_EQ(standing->destroyed, 1);
    EXPECT_TRUE(snd->playing(rain.thundersnd[3].chn, rain.thundersnd[3])) << "the crack is heard with sounds off";
    // The fire took, so only half of -20 is dealt. The player is also put into agony.
    EXPECT_FLOAT_EQ(need(tplayerobj::mhealth).modifier, -10.0f) << "half where the fire took";
    EXPECT_EQ(player->agony, 1);
    // The strike closes the storm warning opened in the same update.
    EXPECT_FALSE(game->msg->open) << "the storm warning of the same tick made way";
    EXPECT_EQ(lastquick(), "Struck -10%");
}

TEST_F(Weather, StrikeBurnsWhereAFireCanStand) {
    struct tcase {
        const char* what;
        int32_t ground;
        bool occupied;
        bool firekind;
        bool fire;
        float damage;
    };
    // An occupied tile burns even on deep sea. Bare beach burns, and bare deep sea does not.
    // Without a fire kind nothing burns and the occupant survives. Full damage is dealt whenever
    // no fire takes.
    const std::vector<tcase> cases = {
        {"a tile with something on it", deepsea, true, true, true, -10},
        {"bare land", beach, false, true, true, -10},
        {"bare sea", deepsea, false, true, false, -20},
        {"no fire defined", beach, true, false, false, -20},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Zeroing the last definition's id hides the fire kind. It is the last case, so the
        // earlier ones are unaffected.
        if (!k.firekind) tobj::defs().back()->id = 0;
        ground(5, 6, k.ground);
        // Clearing the tile stops an earlier case's fire or occupant from counting.
        game->g[5][6].o.clear();
        std::shared_ptr<tcountobj> there = k.occupied ? putcounter(5, 6) : nullptr;
        castaway->set(5, 6);
        need(tplayerobj::mhealth).modifier = 0;
        game->rain->strike(5, 6);
        EXPECT_EQ(fireon(5, 6) != nullptr, k.fire);
        if (there) {
            EXPECT_EQ(there->destroyed, k.fire ? 1 : 0);
        }
        EXPECT_FLOAT_EQ(need(tplayerobj::mhealth).modifier, k.damage);
        EXPECT_EQ(lastquick(), "Struck " + std::to_string(static_cast<int32_t>(k.damage)) + "%");
    }
    castaway->set(1, 1);
    need(tplayerobj::mhealth).modifier = 0;
    player->agony = 0;
    // The player has moved away, so the strike still lands on 5, 6 but costs no health or agony.
    game->rain->strike(5, 6);
    EXPECT_FLOAT_EQ(need(tplayerobj::mhealth).modifier, 0.0f) << "a strike elsewhere hurts nobody";
    EXPECT_EQ(player->agony, 0);
}

TEST_F(Weather, RecordKeepsThePhaseAndARainyOneRestartsItsLoop) {
    train& rain = *game->rain;
    rain.rainsnd = tone();
    rain.usethunder = 1;
    rain.time = 300;
    rain.dir = -3;
    tstreamref s = tstream::frommemory(std::string());
    rain.save(s);
    // The whole record is compared byte for byte.
    EXPECT_EQ(s->bytes(), (std::vector<uint8_t>{0x01, 0xAC, 0x02, 0x07}));

    train loaded;
    loaded.rainsnd = rain.rainsnd;
    s->seek(0);
    loaded.load(s);
    EXPECT_EQ(loaded.usethunder, 1);
    EXPECT_EQ(loaded.time, 300);
    EXPECT_EQ(loaded.dir, -3);
    // A dry record brings back its phase but starts no loop.
    EXPECT_FALSE(snd->playing(loaded.rainsnd.chn, loaded.rainsnd));

    rain.dir = 1;
    s = tstream::frommemory(std::string());
    rain.save(s);
    s->seek(0);
    loaded.load(s);
    EXPECT_FALSE(snd->playing(loaded.rainsnd.chn, loaded.rainsnd)) << "reading alone plays nothing";
    // Only resume restarts the loop, and only for a rainy phase.
    loaded.resume();
    EXPECT_TRUE(snd->playing(loaded.rainsnd.chn, loaded.rainsnd)) << "a rainy save sounds again";
}

TEST_F(Weather, DropsDrawInTheDaylightAndAFlashWhitensTheCanvas) {
    train& rain = *game->rain;
    rain.img = img_create(2, 3, 1, 0);
    rain.d = {traindrop{10, 20, 4, 30, -7}, traindrop{30, 40, 4, 30, -8}, traindrop{50, 60, 4, 30, -9}};
    // A count of 2 means only the first two of the three drops are drawn.
    rain.count = 2;
    game->brightness = 300;
    hl().draws.clear();
    rain.draw();
    const auto& draws = hl().draws;
    ASSERT_EQ(draws.size(), 3u);
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(draws[k].img, rain.img);
        EXPECT_FLOAT_EQ(draws[k].x, rain.d[k].x);
        EXPECT_FLOAT_EQ(draws[k].state.rotation, rain.d[k].rot);
        EXPECT_FLOAT_EQ(draws[k].state.scalex, 1.5f);
        EXPECT_FLOAT_EQ(draws[k].state.scaley, 8.0f);
        // Drops are tinted with the tick's brightness, even above 255.
        EXPECT_EQ(draws[k].state.r, 300) << "drops take the tick's brightness";
    }
    EXPECT_EQ(draws[2].op, tdrawop::rect);
    EXPECT_FLOAT_EQ(draws[2].w, 800.0f);
    EXPECT_FLOAT_EQ(draws[2].h, 600.0f);
    // Brightness above 255 covers the canvas in a rectangle whose alpha is the excess: 300 - 255 =
    // 45, out of 255.
    EXPECT_NEAR(draws[2].state.alpha, 45.0f / 255.0f, 1e-6);

    game->brightness = 255;
    hl().draws.clear();
    rain.draw();
    EXPECT_EQ(hl().draws.size(), 2u) << "no flash, no cover";
}
