// The shipped item definitions, read by the game's own item reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "fixtures/globals.hpp"
#include "fixtures/supportfixture.hpp"
#include "items/titem.hpp"
#include "support/reader.hpp"
#include "support/timganim.hpp"

namespace {

namespace fs = std::filesystem;

// Each test runs inside the data directory, so the picture names in the definitions resolve as
// they do in the game; TearDown puts the previous directory back so later tests start where they
// expect.
class ShippedItems : public tsupportfixture {
protected:
    // Pictures are named relative to the game directory.
    void SetUp() override {
        tsupportfixture::SetUp();
        workdir = fs::current_path();
        fs::current_path(SANDREEF_DATA_DIR);
    }
    void TearDown() override {
        fs::current_path(workdir);
        tsupportfixture::TearDown();
    }
    fs::path workdir;
};

}  // namespace

TEST_F(ShippedItems, EveryDefinitionIsTakenAndEveryPictureFitsItsCell) {
    for (const std::string file : {"lang/english.ini", "lang/deutsch.ini"}) {
        // Cleared before each language, so the second file's items are not counted on top of the
        // first file's.
        resetglobals();
        const tstreamref s = file_read(file);
        ASSERT_TRUE(s) << file;
        int32_t blocks = 0, pictures = 0;
        // Counts item blocks ("new") and picture lines ("file") straight from the keys, apart from
        // titem::init, so the reader's results can be checked against the file itself.
        readsection(s, "items", [&](const std::string& key, const std::string&) {
            blocks += key == "new" ? 1 : 0;
            pictures += key == "file" ? 1 : 0;
        });
        // Any warning the reader writes to stderr fails the test.
        testing::internal::CaptureStderr();
        titem::init(s);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << file;
        EXPECT_EQ(static_cast<int32_t>(titem::itemdefs().size()), blocks) << file;
        EXPECT_NE(titem::findname(1), "") << file << ": the hand";
        EXPECT_NE(titem::findname(2), "") << file << ": the hammer";
        int32_t loaded = 0;
        for (const auto& d : titem::itemdefs()) {
            if (!d->img->img) continue;
            ++loaded;
            // Drawn at its fit, a picture covers no more than the 64-pixel area.
            EXPECT_LE(static_cast<float>(std::max(d->img->img->w, d->img->img->h)) * d->sc, 64.0f) << file << " " << d->name;
        }
        // Each "file" line must have produced a loaded picture; one that fails to load leaves
        // loaded below pictures.
        EXPECT_EQ(loaded, pictures) << file;
    }
}
