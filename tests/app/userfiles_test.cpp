// The user's folders: where they are, saves and settings made there on first use, files of an
// earlier version carried over once, and a folder that cannot be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/config.hpp"
#include "app/tmainapplet.hpp"
#include "environment/tquickmsg.hpp"
#include "fixtures/appfixture.hpp"
#include "fixtures/savefixture.hpp"
#include "support/userfiles.hpp"

namespace fs = std::filesystem;

namespace {

// Sets environment variables for one test and puts the old values back.
class tenv {
public:
    // Only a variable's first value is remembered, so setting it again in a loop still restores
    // the value from before the test. An empty value unsets the variable rather than setting it to
    // empty.
    void set(const char* name, const std::string& value) {
        if (!saved.count(name)) {
            const char* old = std::getenv(name);
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        value.empty() ? ::unsetenv(name) : ::setenv(name, value.c_str(), 1);
    }
    // Variables that were absent before the test are unset again; the others get their old value
    // back.
    ~tenv() {
        for (const auto& [name, old] : saved) old ? ::setenv(name.c_str(), old->c_str(), 1) : ::unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved;
};

// Reads the whole file byte for byte; a missing file gives an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// A trailing slash on XDG_DATA_HOME does not double the separator. An empty or relative value
// falls back to .local/share under HOME.
TEST(UserFolder, FollowsXdgDataHomeElseTheHome) {
    struct tcase {
        std::string datahome, home, want;
    };
    const tcase cases[] = {
        {"/tmp/xdg", "/home/ann", "/tmp/xdg/sandreef/"},
        {"/tmp/xdg/", "/home/ann", "/tmp/xdg/sandreef/"},
        {"", "/home/ann", "/home/ann/.local/share/sandreef/"},
        {"relative/path", "/home/ann/", "/home/ann/.local/share/sandreef/"},  // not absolute: ignored
    };
    // One tenv covers all cases, so the variables are restored once, after the loop.
    tenv env;
    for (const tcase& c : cases) {
        env.set("XDG_DATA_HOME", c.datahome);
        env.set("HOME", c.home);
        EXPECT_EQ(sys_userfolder("sandreef"), c.want) << c.datahome << " " << c.home;
    }
}

using PicturesFolder = tbasefixture;

TEST_F(PicturesFolder, ComesFromTheVariableElseUserDirsElseNone) {
    fs::create_directories(dir / "Bilder");
    fs::create_directories(dir / "config");
    tenv env;
    env.set("HOME", dir.string());
    env.set("XDG_CONFIG_HOME", (dir / "config").string());
    env.set("XDG_PICTURES_DIR", (dir / "Bilder").string());
    // The variable takes precedence over user-dirs.dirs and gets a trailing slash.
    EXPECT_EQ(sys_picturesfolder(), (dir / "Bilder").string() + "/");
    env.set("XDG_PICTURES_DIR", "");
    EXPECT_EQ(sys_picturesfolder(), "");  // no user-dirs.dirs
    // $HOME in the file is expanded from the HOME set above. Each std::ofstream rewrites the file
    // from scratch.
    std::ofstream(dir / "config/user-dirs.dirs") << "# written by a tool\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                 << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(sys_picturesfolder(), (dir / "Bilder").string() + "/");
    std::ofstream(dir / "config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/\"\n";  // the home: none
    EXPECT_EQ(sys_picturesfolder(), "");
    std::ofstream(dir / "config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Gone\"\n";  // missing: none
    EXPECT_EQ(sys_picturesfolder(), "");
}

TEST_F(PicturesFolder, PicturesGoToThePicturesFolderElseTheirOwnFolderNeverAmongTheSaves) {
    userfolder = (dir / "data/sandreef").string() + "/";
    picturefolder = (dir / "Bilder").string() + "/";
    EXPECT_EQ(picturefile("a.png"), picturefolder + "a.png");
    picturefolder.clear();
    EXPECT_EQ(picturefile("a.png"), userfolder + "pictures/a.png");
    EXPECT_NE(file_folder(picturefile("a.png")) + "/", file_folder(userfile("quick.gam")) + "/");
    // Passing true makes the pictures folder on first use.
    picturefile("a.png", true);
    EXPECT_TRUE(fs::is_directory(dir / "data/sandreef/pictures")) << "made on first use";
    // The global is cleared so later tests do not inherit this folder.
    userfolder.clear();
}

using UserSettings = tappfixture;

TEST_F(UserSettings, OldConfigurationAndQuickSaveAreCarriedOverOnce) {
    // The program path says where the old configuration lies: beside the binary.
    cfgsetprogram((dir / "bin/sandreef").string());
    writefile("bin/sandreef.cfg", "old settings");
    writefile("quick.gam", "old quick save");  // the working folder: the game directory
    // With no user folder, carryover copies nothing and returns 0.
    EXPECT_EQ(carryover(), 0);                  // no user folder, nothing to carry
    userfolder = (dir / "home/sandreef").string() + "/";
    // Two files come over: the configuration from beside the binary and the quick save from the
    // working folder.
    EXPECT_EQ(carryover(), 2);
    EXPECT_EQ(slurp(dir / "home/sandreef/sandreef.cfg"), "old settings");
    EXPECT_EQ(slurp(dir / "home/sandreef/quick.gam"), "old quick save");
    // Once: what the user folder has is never replaced, and the old files stay.
    writefile("bin/sandreef.cfg", "changed later");
    writefile("sandreef.cfg", "another old place");
    // The user folder already has a configuration, so neither the changed file nor the one in the
    // working folder replaces it.
    EXPECT_EQ(carryover(), 0);
    EXPECT_EQ(slurp(dir / "home/sandreef/sandreef.cfg"), "old settings");
    EXPECT_TRUE(exists("bin/sandreef.cfg"));
    EXPECT_TRUE(exists("quick.gam"));
}

TEST_F(UserSettings, TheConfigurationLivesInTheUserFolderAndTheChoosersStartThere) {
    userfolder = (dir / "home/sandreef").string() + "/";
    cfgsetprogram((dir / "bin/sandreef").string());
    EXPECT_EQ(cfgname(), userfolder + "sandreef.cfg");
    // The file choosers start in the user folder.
    EXPECT_EQ(lastfile, userfolder);
    // 1 means saved; the missing user folder is created first.
    EXPECT_EQ(cfgsave(), 1);  // the folder is made on the way
    EXPECT_TRUE(exists("home/sandreef/sandreef.cfg"));
    // Nothing is created beside the program.
    EXPECT_FALSE(exists("bin"));
}

namespace {

class UserSaves : public tsavefixture {
protected:
    void SetUp() override {
        tsavefixture::SetUp();
        island(40, 3);
        // Each test checks only the messages its own saves produce.
        lastquickmsg.clear();
    }
};

}  // namespace

TEST_F(UserSaves, QuickAndAutomaticSavesGoToTheUserFolderMadeOnFirstUse) {
    // The space in the path checks that such folders work too.
    userfolder = (dir / "data home/sandreef").string() + "/";
    tmainapplet::quicksave();
    EXPECT_EQ(lastquickmsg, "msggamesaved");
    EXPECT_TRUE(fs::is_regular_file(dir / "data home/sandreef/quick.gam"));
    tmainapplet::quickload();
    EXPECT_EQ(lastquickmsg, "msggameloaded");
    game->autosave();
    EXPECT_EQ(lastquickmsg, "msggameautosaved");
    // The autosave file is named after the game's day count.
    EXPECT_TRUE(fs::is_regular_file(dir / ("data home/sandreef/" + tgame::autosavename(game->days))));
    // Nothing lands in the working folder.
    EXPECT_FALSE(fs::exists(dir / "quick.gam"));
    EXPECT_FALSE(fs::exists(dir / tgame::autosavename(game->days)));
}

TEST_F(UserSaves, AUserFolderThatCannotBeMadeReportsNotSaved) {
    // A plain file where a folder must go makes the user folder impossible to create.
    std::ofstream(dir / "blocker") << "a file where the folder should go";
    userfolder = (dir / "blocker/sandreef").string() + "/";
    tmainapplet::quicksave();
    EXPECT_EQ(lastquickmsg, "msggamenotsaved");
    lastquickmsg.clear();
    game->autosave();
    EXPECT_EQ(lastquickmsg, "msggamenotsaved");
    // Saving the configuration fails the same way and returns 0.
    EXPECT_EQ(cfgsave(), 0);
}
