// The command line: options as a table, what each kind of start prints and its exit code, and
// where the game directory is found.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/options.hpp"
#include "fixtures/appfixture.hpp"
#include "support/userfiles.hpp"

namespace {

// One row of the table. ok is the expected return of parseoptions. error only has to appear inside
// the reason. The default check accepts anything, so refused rows need no predicate.
struct tcase {
    std::vector<std::string> args;
    bool ok;
    std::string error;  // part of the reason when refused
    std::function<bool(const toptions&)> check = [](const toptions&) { return true; };
};

}  // namespace

TEST(Options, GoodArgumentsAreReadAndBadOnesRefusedWithAReason) {
    // The rows mark the edges of each range. --size takes 40 and 1000 but refuses 39 and 1001.
    // --seed takes 4294967295 but refuses 4294967296, one past the largest 32-bit unsigned value.
    // Repeating --windowed is accepted, while --fullscreen with --windowed is refused. An empty
    // value after = counts as no value.
    const std::vector<tcase> cases = {
        {{}, true, "", [](const toptions& o) { return !o.help && !o.version && o.display == 0 && o.size == 0 && !o.seeded && !o.autoplay; }},
        {{"--help"}, true, "", [](const toptions& o) { return o.help; }},
        {{"-h"}, true, "", [](const toptions& o) { return o.help; }},
        {{"--version"}, true, "", [](const toptions& o) { return o.version; }},
        {{"--data", "/opt/x", "--lang", "deutsch"}, true, "",
         [](const toptions& o) { return o.data == "/opt/x" && o.lang == "deutsch"; }},
        {{"--data=/opt/x"}, true, "", [](const toptions& o) { return o.data == "/opt/x"; }},
        {{"--fullscreen"}, true, "", [](const toptions& o) { return o.display == 1; }},
        {{"--windowed", "--windowed"}, true, "", [](const toptions& o) { return o.display == 2; }},
        {{"--autoplay"}, true, "", [](const toptions& o) { return o.autoplay; }},
        {{"--size", "40", "--seed", "0"}, true, "", [](const toptions& o) { return o.size == 40 && o.seeded && o.seed == 0; }},
        {{"--size=1000", "--seed=4294967295"}, true, "",
         [](const toptions& o) { return o.size == 1000 && o.seed == 4294967295u; }},
        {{"--bogus"}, false, "unknown option --bogus"},
        {{"-x"}, false, "unknown option -x"},
        {{"island.gam"}, false, "unexpected argument island.gam"},
        {{"--data"}, false, "--data needs a value"},
        {{"--data="}, false, "--data needs a value"},
        {{"--size", "39"}, false, "--size 39 is not a number in range"},
        {{"--size", "1001"}, false, "not a number in range"},
        {{"--size", "forty"}, false, "not a number in range"},
        {{"--size", "-50"}, false, "not a number in range"},
        {{"--seed", "4294967296"}, false, "not a number in range"},
        {{"--seed", "12x"}, false, "not a number in range"},
        {{"--fullscreen", "--windowed"}, false, "exclude each other"},
        {{"--help=yes"}, false, "takes no value"},
        {{"--autoplay=on"}, false, "takes no value"},
        {{"--lang", "../secret"}, false, "without a folder"},
    };
    for (const tcase& c : cases) {
        toptions o;
        std::string error;
        std::string shown;
        // Joins the arguments with a trailing space each, only to label a failing row.
        for (const std::string& a : c.args) shown += a + " ";
        EXPECT_EQ(parseoptions(c.args, o, error), c.ok) << shown << error;
        if (c.ok) {
            EXPECT_TRUE(c.check(o)) << shown;
        } else {
            // A substring match, so a row can name just the distinctive part of the reason.
            EXPECT_NE(error.find(c.error), std::string::npos) << shown << "-> " << error;
        }
    }
}

namespace {

// The program's start on a scratch tree: the program in bin/, the backend refused (a test
// opens no window), what it printed and where it ended.
class CommandLine : public tappfixture {
protected:
    struct tresult {
        int code = 0;
        std::string out, err;
        bool backendasked = false;
    };
    // Runs the whole command line with stdout and stderr captured. The backend callback only
    // records that it was reached and refuses with a message. A start may change into the game
    // directory, so the working folder is set back to dir before returning.
    tresult start(const std::vector<std::string>& args) {
        tresult r;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        r.code = sandreef_cli((dir / "bin/sandreef").string(), args, [&](std::string& error) {
            r.backendasked = true;
            error = "no display in a test";
            return false;
        });
        r.out = testing::internal::GetCapturedStdout();
        r.err = testing::internal::GetCapturedStderr();
        std::filesystem::current_path(dir);
        return r;
    }
};

}  // namespace

TEST_F(CommandLine, HelpVersionAndBadArgumentsEndBeforeAnyWindow) {
    tresult r = start({"--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, usage());
    EXPECT_EQ(r.err, "");
    r = start({"--version"});
    EXPECT_EQ(r.code, 0);
    // rfind with position 0 is a prefix test: the output must begin with the name.
    EXPECT_EQ(r.out.rfind("Sandreef ", 0), 0u) << r.out;
    r = start({"--size", "7"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    // A refused argument prints the reason prefixed by the program name, then the usage text, all
    // on stderr, and exits with 2.
    EXPECT_EQ(r.err, "sandreef: --size 7 is not a number in range\n" + usage());
    for (const auto& args : {std::vector<std::string>{"--help"}, {"--version"}, {"--size", "7"}})
        EXPECT_FALSE(start(args).backendasked) << args[0];
}

TEST_F(CommandLine, AGameDirectoryWithoutADefinitionFileIsOneLineAndExitCode1) {
    writefile("empty/readme.txt", "no definitions here");
    const tresult r = start({"--data", (dir / "empty").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "sandreef: the game directory " + (dir / "empty").string() +
                         " has no definition file (lang/*.ini)\n");
    EXPECT_FALSE(r.backendasked);
    // A directory that does not exist gets the same exit code 1 as one without a definition file.
    EXPECT_EQ(start({"--data", (dir / "nowhere").string()}).code, 1);
}

TEST_F(CommandLine, AnUnknownLanguageIsABadValue) {
    writefile("share/sandreef/lang/english.ini", "[general]\nlanguage=English\n");
    const tresult r = start({"--lang", "klingon"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--lang klingon: there is no lang/klingon.ini"), std::string::npos) << r.err;
    EXPECT_FALSE(r.backendasked);
    // Found without regard to case, the game gets as far as the display.
    EXPECT_TRUE(start({"--lang", "ENGLISH"}).backendasked);
}

TEST_F(CommandLine, TheGameDirectoryIsFoundBesideTheProgramThenInTheWorkingFolder) {
    toptions none;
    std::string error;
    const std::string program = (dir / "bin/sandreef").string();
    // Nothing is found yet, so the result is empty and the error points the user to --data DIR.
    EXPECT_EQ(findgamedir(none, program, error), "");
    EXPECT_NE(error.find("--data DIR"), std::string::npos) << error;
    // Each file written adds a candidate that takes precedence over the ones before it: the
    // working folder, then data/ beside the program's parent, then share/sandreef. The last
    // assertion shows an explicit --data wins over all of them.
    writefile("lang/english.ini", "[general]\n");  // the working folder is the scratch directory
    EXPECT_EQ(findgamedir(none, program, error), ".");
    writefile("data/lang/english.ini", "[general]\n");  // a build beside the checkout's data
    EXPECT_EQ(findgamedir(none, program, error), (dir / "data").string());
    writefile("share/sandreef/lang/english.ini", "[general]\n");  // installed
    EXPECT_EQ(findgamedir(none, program, error), (dir / "share/sandreef").string());
    toptions given;
    given.data = (dir / "data").string();
    EXPECT_EQ(findgamedir(given, program, error), given.data);
}

TEST_F(CommandLine, AStartSetsTheUserFoldersFromTheEnvironmentAndEntersTheGameDirectory) {
    writefile("share/sandreef/lang/english.ini", "[general]\nlanguage=English\n");
    // The caller's XDG_DATA_HOME is saved and restored afterwards. If it was unset or empty, it is
    // unset again.
    const std::string olddata = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
    ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::string where;
    const int code = sandreef_cli((dir / "bin/sandreef").string(), {}, [&](std::string& error) {
        where = std::filesystem::current_path().string();
        error = "no display in a test";
        return false;
    });
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "sandreef: no display in a test\n");
    std::filesystem::current_path(dir);
    olddata.empty() ? ::unsetenv("XDG_DATA_HOME") : ::setenv("XDG_DATA_HOME", olddata.c_str(), 1);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(std::filesystem::canonical(where), std::filesystem::canonical(dir / "share/sandreef"));
    EXPECT_EQ(userfolder, (dir / "xdg").string() + "/sandreef/");
    // The user folder is only computed from the environment and is not created on the disk by this
    // start.
    EXPECT_FALSE(std::filesystem::exists(dir / "xdg"));  // made on first use only
}
