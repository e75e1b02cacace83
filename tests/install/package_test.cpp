// The Debian package: cpack makes it from this build; its control fields, its files, Debian's
// own checks, and its programs unpacked and started from elsewhere.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "install/shell.hpp"

namespace fs = std::filesystem;

namespace {

// One package for the suite: making it installs and compresses the whole game directory.
class Package : public testing::Test {
protected:
    // Runs once for the suite. Without dpkg-deb or dpkg-shlibdeps it returns before folder is set,
    // and SetUp and TearDownTestSuite read that empty folder as nothing made.
    static void SetUpTestSuite() {
        if (!hastool("dpkg-deb") || !hastool("dpkg-shlibdeps")) return;
        // The process id in the name keeps two runs of the suite from sharing or removing each
        // other's folder.
        folder = fs::temp_directory_path() / ("sandreef_package_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        // cpack runs from the build directory, and -B sends the package into the scratch folder.
        // Its combined output stays in made, so SetUp can show it when the making failed.
        made = run("cd " + quoted(SANDREEF_BUILD_DIR) + " && " + quoted(SANDREEF_CPACK) + " -G DEB -B " + quoted(folder));
        // Any .deb in the folder becomes deb; if there were several, the one the iteration reaches
        // last is kept.
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().extension() == ".deb") deb = e.path();
    }
    static void TearDownTestSuite() {
        // An empty folder means the tools were missing and nothing was made, so nothing is
        // removed.
        if (!folder.empty()) fs::remove_all(folder);
    }
    void SetUp() override {
        // Every test is skipped rather than failed when the suite's setup returned early.
        if (folder.empty()) GTEST_SKIP() << "dpkg-deb or dpkg-shlibdeps (dpkg-dev) is not installed";
        ASSERT_EQ(made.code, 0) << made.out;
        ASSERT_FALSE(deb.empty()) << made.out;
    }

    // Reads one control field with dpkg-deb -f and trims its trailing newlines, so the value
    // compares with plain strings.
    static std::string field(const std::string& name) {
        std::string value = run("dpkg-deb -f " + quoted(deb) + " " + name).out;
        while (!value.empty() && value.back() == '\n') value.pop_back();
        return value;
    }

    static fs::path folder, deb;
    static trun made;
};

fs::path Package::folder, Package::deb;
trun Package::made;

}  // namespace

TEST_F(Package, ControlFieldsNameTheGameAndItsLibraries) {
    // The package name, version and architecture must make the file name, with the architecture
    // read back from the package itself.
    EXPECT_EQ(deb.filename().string(),
              std::string("sandreef_") + SANDREEF_VERSION + "_" + field("Architecture") + ".deb");
    EXPECT_EQ(field("Package"), "sandreef");
    EXPECT_EQ(field("Version"), SANDREEF_VERSION);
    std::string arch = run("dpkg --print-architecture").out;
    // Drops the trailing newline; on output made only of newlines, npos + 1 wraps to 0 and the
    // whole string is erased.
    arch.erase(arch.find_last_not_of('\n') + 1);
    EXPECT_EQ(field("Architecture"), arch);
    EXPECT_EQ(field("Section"), "games");
    // This only checks that the maintainer carries an address in angle brackets.
    EXPECT_NE(field("Maintainer").find('<'), std::string::npos);
    EXPECT_NE(field("Description").find('\n'), std::string::npos) << "a summary and a long description";
    // Computed from the programs: each library the game links names its package.
    const std::string depends = field("Depends");
    // Each name is searched as a substring of Depends, so a longer package name that contains it
    // also passes.
    for (const char* package : {"libc6", "libstdc++6", "libsdl2-2.0-0", "libopenal1", "libpng16-16", "libvorbisfile3",
                                "libgtk-3-0"})
        EXPECT_NE(depends.find(package), std::string::npos) << package << " in " << depends;
}

TEST_F(Package, HoldsTheProgramsTheGameDirectoryAndTheDesktopFiles) {
    std::set<std::string> files;
    // dpkg-deb -c lists entries in tar's style, one per line. The path is taken from " ./" without
    // the dot, so "./usr/games/sandreef" becomes "/usr/games/sandreef".
    std::istringstream list(run("dpkg-deb -c " + quoted(deb)).out);
    for (std::string line; std::getline(list, line);) {
        EXPECT_NE(line.find(" root/root "), std::string::npos) << line;
        const size_t at = line.find(" ./");
        // A line with no " ./" still has its owner checked but adds no path.
        if (at != std::string::npos) files.insert(line.substr(at + 2));
    }
    for (const char* file : {"/usr/games/sandreef", "/usr/games/sandreef-sim", "/usr/share/sandreef/lang/english.ini",
                             "/usr/share/sandreef/lang/deutsch.ini", "/usr/share/sandreef/gfx/font.png",
                             "/usr/share/applications/org.sandreef.Sandreef.desktop",
                             "/usr/share/metainfo/org.sandreef.Sandreef.metainfo.xml",
                             "/usr/share/icons/hicolor/64x64/apps/sandreef.png",
                             "/usr/share/icons/hicolor/256x256/apps/sandreef.png", "/usr/share/man/man6/sandreef.6.gz",
                             "/usr/share/man/man6/sandreef-sim.6.gz", "/usr/share/doc/sandreef/copyright",
                             "/usr/share/doc/sandreef/changelog.gz"})
        EXPECT_EQ(files.count(file), 1u) << file;
    // Every entry, the directories included, must lie under /usr/.
    for (const std::string& file : files) EXPECT_EQ(file.rfind("/usr/", 0), 0u) << file;
    // Directory entries keep their trailing slash, so "/usr/bin/" would be the entry of that
    // directory.
    EXPECT_EQ(files.count("/usr/bin/"), 0u) << "a game's programs live in /usr/games";
    EXPECT_EQ(files.count("/usr/share/sandreef/README.md"), 0u);
}

TEST_F(Package, DebiansChecksFindNoError) {
    if (!hastool("lintian")) GTEST_SKIP() << "lintian is not installed";
    const trun r = run("lintian --fail-on error " + quoted(deb));
    EXPECT_EQ(r.code, 0) << r.out;
    // The leading newline lets the search for "\nE: " also catch an error tag on the output's
    // first line.
    EXPECT_EQ(("\n" + r.out).find("\nE: "), std::string::npos) << r.out;
}

TEST_F(Package, TheUnpackedProgramsFindTheirGameDirectory) {
    // The root is unpacked inside the suite's folder, so TearDownTestSuite removes it with the
    // package.
    const fs::path root = folder / "root";
    ASSERT_EQ(run("dpkg-deb -x " + quoted(deb) + " " + quoted(root)).code, 0);
    const std::string env = "cd / && timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
    const trun play = run(env + quoted(root / "usr/games/sandreef"));
    // Exit code 1 together with the display message shows that the program got past finding its
    // directory and stopped only at the display.
    EXPECT_EQ(play.code, 1) << play.out;
    EXPECT_NE(play.out.find("cannot open a display"), std::string::npos) << play.out;
    // The simulator is given the unpacked game directory with --data, and its summary line must
    // echo the size, seed and days it was asked for.
    const trun sim = run(env + quoted(root / "usr/games/sandreef-sim") + " --data " + quoted(root / "usr/share/sandreef") +
                         " --size 40 --seed 1 --days 1");
    EXPECT_EQ(sim.code, 0) << sim.out;
    EXPECT_NE(sim.out.find("summary size=40 seed=1 days=1"), std::string::npos) << sim.out;
}
