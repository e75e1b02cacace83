// The options the game and the simulation share: one table, so both programs read them, and
// refuse them, alike.
#include <gtest/gtest.h>

#include "app/options.hpp"
#include "app/tsim.hpp"
#include "fixtures/appfixture.hpp"

namespace {

// Joins the arguments with a space after each one, so a failing case shows its command line.
std::string shown(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& a : args) line += a + " ";
    return line;
}

}  // namespace

TEST(SharedOptions, BothProgramsReadAndRefuseThemTheSameWay) {
    const struct {
        std::vector<std::string> args;
        std::string error;  // "" when read
        // The refused rows leave these at their defaults; they are only read for rows that parse.
        int32_t size = 0;
        uint32_t seed = 0;
        bool help = false;
    } cases[] = {
        {{"--data", "/g", "--lang", "deutsch", "--size", "40", "--seed", "0"}, "", 40, 0},
        {{"--data=/g", "--lang=deutsch", "--size=1000", "--seed=4294967295"}, "", 1000, 4294967295u},
        {{"--data", "/g", "--lang", "deutsch", "--size", "150", "--seed", "7", "-h"}, "", 150, 7, true},
        {{"--size", "39"}, "--size 39 is not a number in range"},
        {{"--size=1001"}, "--size 1001 is not a number in range"},
        {{"--size", "4x"}, "--size 4x is not a number in range"},
        {{"--seed", "-1"}, "--seed -1 is not a number in range"},
        {{"--seed", "4294967296"}, "--seed 4294967296 is not a number in range"},
        {{"--lang", "../secret"}, "--lang ../secret: a language is named by its file in lang/, without a folder"},
        {{"--lang=a\\b"}, "--lang a\\b: a language is named by its file in lang/, without a folder"},
        {{"--data="}, "--data needs a value"},
        {{"--size", "40", "--seed"}, "--seed needs a value"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"island.gam"}, "unexpected argument island.gam"},
    };
    for (const auto& c : cases) {
        toptions game;
        tsimargs sim;
        std::string gameerror, simerror;
        // The simulation requires --days, so it goes in front. Without it, every row would fail in
        // the simulation with "missing --days". The game's parser gets the arguments unchanged.
        std::vector<std::string> simargs = c.args;
        simargs.insert(simargs.begin(), {"--days", "0"});
        const bool gameread = parseoptions(c.args, game, gameerror);
        const bool simread = tsim::parse(simargs, sim, simerror);
        EXPECT_EQ(gameread, c.error.empty()) << shown(c.args) << gameerror;
        EXPECT_EQ(simread, c.error.empty()) << shown(c.args) << simerror;
        // Both programs must give the same message, word for word, for each refused row.
        EXPECT_EQ(gameerror, c.error) << shown(c.args);
        EXPECT_EQ(simerror, c.error) << shown(c.args);
        // For a refused row only the message is checked.
        if (!c.error.empty()) continue;
        // Every accepted row names the data folder /g and the language deutsch, so these values
        // are fixed here.
        EXPECT_EQ(game.data, "/g");
        EXPECT_EQ(sim.data, "/g");
        EXPECT_EQ(game.lang, "deutsch");
        EXPECT_EQ(sim.lang, "deutsch");
        EXPECT_EQ(game.size, c.size);
        EXPECT_EQ(sim.size, c.size);
        EXPECT_EQ(game.seed, c.seed);
        EXPECT_EQ(sim.seed, c.seed);
        EXPECT_EQ(game.help, c.help);
        EXPECT_EQ(sim.help, c.help);
    }
}

namespace {

using SharedOptionsOnDisk = tappfixture;

}  // namespace

// A language the game directory does not have is refused with the game's own words.
TEST_F(SharedOptionsOnDisk, AnUnknownLanguageIsRefusedAsTheGameRefusesIt) {
    writefile("g/lang/English.ini", "[general]\n");
    const std::string dir = (std::filesystem::current_path() / "g").string();
    std::string error;
    // The lookup ignores case: "english" finds English.ini.
    EXPECT_EQ(langfile(dir, "english", error), "English.ini");
    tsimargs args;
    args.data = dir;
    args.lang = "klingon";
    tsim sim(args);
    // No klingon.ini exists, so setup fails with the message the game would give.
    EXPECT_FALSE(sim.setup(error));
    EXPECT_EQ(error, "--lang klingon: there is no lang/klingon.ini in " + dir);
    // The language is still klingon, but a missing game directory is reported instead, so the
    // directory is checked first.
    args.data = (std::filesystem::current_path() / "none").string();
    tsim nowhere(args);
    EXPECT_FALSE(nowhere.setup(error));
    EXPECT_EQ(error, "the game directory " + args.data + " does not exist");
}
