// The installation: cmake --install into a scratch prefix, then the installed files and program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "install/shell.hpp"

namespace fs = std::filesystem;

namespace {

// Width and height from a PNG file's header; 0, 0 when it is no PNG.
std::pair<int, int> pngsize(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::array<unsigned char, 24> h{};
    if (!in.read(reinterpret_cast<char*>(h.data()), h.size()) || h[1] != 'P' || h[2] != 'N' || h[3] != 'G')
        return {0, 0};
    auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be(16), be(20)};
}

// One installation for the suite: installing copies the whole game directory.
class Install : public testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix = fs::temp_directory_path() / ("sandreef_install_" + std::to_string(::getpid()));
        fs::remove_all(prefix);
        installed = run(quoted(SANDREEF_CMAKE) + " --install " + quoted(SANDREEF_BUILD_DIR) + " --prefix " +
                        quoted(prefix));
    }
    static void TearDownTestSuite() { fs::remove_all(prefix); }
    void SetUp() override { ASSERT_EQ(installed.code, 0) << installed.out; }

    static fs::path prefix;
    static trun installed;
};

fs::path Install::prefix;
trun Install::installed;

}  // namespace

TEST_F(Install, EverythingLandsInItsPlace) {
    for (const char* file : {"bin/sandreef", "bin/sandreef-sim", "share/sandreef/lang/english.ini", "share/sandreef/gfx/font.png",
                             "share/man/man6/sandreef.6.gz", "share/man/man6/sandreef-sim.6.gz",
                             "share/doc/sandreef/copyright", "share/doc/sandreef/changelog.gz",
                             "share/applications/org.sandreef.Sandreef.desktop", "share/metainfo/org.sandreef.Sandreef.metainfo.xml"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    for (const int size : {64, 128, 256}) {
        const fs::path icon = prefix / "share/icons/hicolor" / (std::to_string(size) + "x" + std::to_string(size)) /
                              "apps/sandreef.png";
        EXPECT_EQ(pngsize(icon), std::make_pair(size, size)) << icon;
    }
}

TEST_F(Install, TheInstalledProgramStartsHeadlessWithVersionAndHelp) {
    // From elsewhere and without a display: nothing may need a window or the checkout.
    const std::string program = "cd / && timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                quoted(prefix / "bin/sandreef");
    const trun version = run(program + " --version");
    EXPECT_EQ(version.code, 0) << version.out;
    EXPECT_EQ(version.out.rfind("Sandreef ", 0), 0u) << version.out;
    const trun help = run(program + " --help");
    EXPECT_EQ(help.code, 0) << help.out;
    EXPECT_NE(help.out.find("usage: sandreef"), std::string::npos) << help.out;
    // The game directory is found beside the installed program: a start without a display
    // gets past it and fails only for want of the display.
    const trun play = run(program);
    EXPECT_EQ(play.code, 1) << play.out;
    EXPECT_EQ(play.out.find("game directory"), std::string::npos) << play.out;
}

TEST_F(Install, TheDesktopEntryValidates) {
    if (!hastool("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is not installed";
    const trun r = run("desktop-file-validate " + quoted(prefix / "share/applications/org.sandreef.Sandreef.desktop"));
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out, "");
}

TEST_F(Install, TheMetainfoValidates) {
    if (!hastool("appstreamcli")) GTEST_SKIP() << "appstreamcli (appstream) is not installed";
    const trun r = run("appstreamcli validate --no-net " + quoted(prefix / "share/metainfo/org.sandreef.Sandreef.metainfo.xml"));
    EXPECT_EQ(r.code, 0) << r.out;
}
