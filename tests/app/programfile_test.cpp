// The configuration file is found beside the program however the program was started.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/config.hpp"

TEST(ProgramFile, TheRealPathOfTheRunningProgramIsUsed) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sandreef_programfile";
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
    for (const tcase& c : cases) EXPECT_EQ(programfile("sandreef", c.link), c.want) << c.link;
    std::filesystem::remove_all(dir);

    // Started as a bare name through PATH, the file still lands beside the program.
    const std::filesystem::path self = programfile("sandreef");
    EXPECT_TRUE(self.is_absolute()) << self;
    EXPECT_TRUE(std::filesystem::is_regular_file(self)) << self;
    const std::string before = programpath;
    cfgsetprogram(self.string());
    EXPECT_EQ(std::filesystem::path(cfgname()).parent_path(), self.parent_path());
    cfgsetprogram(before);
}
