// The program finds its own file however it was started.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/platform.hpp"

// The second argument is the link to read: a link gives back its target as written, though
// /opt/games/sandreef need not exist, while a missing path or a plain file gives back the fallback
// name.
TEST(ProgramPath, TheLinkOfTheRunningProgramNamesItsRealFile) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sandreef_programpath";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::create_symlink("/opt/games/sandreef", dir / "exe");
    std::ofstream(dir / "plain") << "x";
    struct tcase {
        std::string link, want;
    };
    const tcase cases[] = {
        {(dir / "exe").string(), "/opt/games/sandreef"},
        {(dir / "missing").string(), "sandreef"},
        {(dir / "plain").string(), "sandreef"},
    };
    for (const tcase& c : cases) EXPECT_EQ(sys_programpath("sandreef", c.link), c.want) << c.link;
    std::filesystem::remove_all(dir);

    // With no link argument, the running test binary must resolve to an absolute path of a regular
    // file.
    const std::filesystem::path self = sys_programpath("sandreef");
    EXPECT_TRUE(self.is_absolute()) << self;
    EXPECT_TRUE(std::filesystem::is_regular_file(self)) << self;
}
