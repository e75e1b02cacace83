// Damaged numbers in the definition file: the game starts with sane values instead.
#include <algorithm>
#include <cmath>

#include "environment/tsnd.hpp"
#include "fixtures/worldfixture.hpp"

namespace {

using DefinitionLimits = tworldtest;

}  // namespace

// Each value goes through a fresh init: values outside 1 to 256 are clamped and reported on
// stderr, while values inside are kept without a word.
TEST_F(DefinitionLimits, ChannelCountsAreKeptWithinOneTo256) {
    struct tcase {
        const char* value;
        size_t channels;
        bool said;  // a line on stderr
    };
    const tcase cases[] = {
        {"2147483647", 256, true}, {"0", 1, true}, {"-5", 1, true}, {"32", 32, false}, {"5", 5, false},
    };
    for (const tcase& c : cases) {
        // A new sound object per case, so the channels made by the previous case cannot be counted
        // again.
        snd = std::make_shared<tsnd>();
        testing::internal::CaptureStderr();
        game->init(text(std::string("[general]\nchannels=") + c.value + "\n"));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(snd->chn.size(), c.channels) << c.value;
        EXPECT_EQ(!said.empty(), c.said) << c.value << ": " << said;
    }
}

// A pair with any bad number is dropped whole: "size=62, inf" leaves szx at 0 as well. Note that
// offset's first number lands in ofsy and its second in ofsx.
TEST_F(DefinitionLimits, LayoutValuesThatAreNotFiniteOrOutOfRangeKeepTheDefaults) {
    struct tcase {
        const char* line;
        float szx, szy, ofsy, ofsx;
    };
    const tcase cases[] = {
        {"size=62, 62", 62, 62, 0, 0},
        {"offset=11, -11", 0, 0, 11, -11},
        {"size=nan, 62", 0, 0, 0, 0},
        {"size=62, inf", 0, 0, 0, 0},
        {"size=1e30, 62", 0, 0, 0, 0},
        {"size=0.5, 62", 0, 0, 0, 0},
        {"size=-62, 62", 0, 0, 0, 0},
        {"offset=nan, 0", 0, 0, 0, 0},
        {"offset=1e30, -11", 0, 0, 0, 0},
        {"offset=11, -1e39", 0, 0, 0, 0},
    };
    for (const tcase& c : cases) {
        // A new game per case, so values accepted by an earlier case do not carry over.
        game = std::make_shared<tgame>();
        game->init(text(std::string("[general]\n") + c.line + "\n"));
        EXPECT_FLOAT_EQ(game->szx, c.szx) << c.line;
        EXPECT_FLOAT_EQ(game->szy, c.szy) << c.line;
        EXPECT_FLOAT_EQ(game->ofsy, c.ofsy) << c.line;
        EXPECT_FLOAT_EQ(game->ofsx, c.ofsx) << c.line;
        // The rotation must come out finite whatever layout values were rejected.
        EXPECT_TRUE(std::isfinite(game->rot)) << c.line;
    }
}

TEST_F(DefinitionLimits, TileTexturesStopAt256WithOneLine) {
    // 30 biomes and 10 masks (one "first", one "post") would make 30 + 29 * 9 + 28 textures.
    std::string def = "[biomes]\n";
    for (int i = 0; i < 30; ++i)
        def += "biomefile=\"" + picture("b" + std::to_string(i) + ".png", 8 * i, 255 - 8 * i, 100) + "\"\n";
    def += "[biometransitions]\n";
    for (int m = 0; m < 10; ++m)
        def += mask("m" + std::to_string(m) + ".png", {m & 1, 1, (m >> 1) & 1, 0},
                    m == 0 ? "first\n" : (m == 9 ? "post\n" : ""));
    testing::internal::CaptureStderr();
    ttileobj::init(text(def));
    const std::string said = testing::internal::GetCapturedStderr();
    const auto& list = ttiletex::list();
    ASSERT_EQ(list.size(), 256u);
    // One summary line, not one line per dropped texture.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    for (size_t k = 0; k < list.size(); ++k) {
        // Numbers follow list positions, and every link names one of the 30 biomes.
        EXPECT_EQ(list[k]->num, int32_t(k));
        for (int32_t b : list[k]->link) EXPECT_TRUE(b >= 0 && b < 30) << k;
    }

    // The shipped number of biomes and masks stays well below the limit and says nothing.
    testing::internal::CaptureStderr();
    loadtiles(8, true);
    EXPECT_TRUE(testing::internal::GetCapturedStderr().empty());
}
