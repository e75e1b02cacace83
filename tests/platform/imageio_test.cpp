// Picture loading: every PNG form to RGBA8, broken files, strips, created images and pixel access.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>

#include "platform/platform.hpp"

namespace {

using trgba = std::array<int, 4>;

// Fixture files live under the source tree's tests/platform/fixtures directory, and their paths
// start from SANDREEF_SOURCE_DIR.
std::string fixture(const std::string& name) {
    return std::string(SANDREEF_SOURCE_DIR) + "/tests/platform/fixtures/" + name;
}

// Reads one RGBA pixel from a frame stored as rows of w pixels, 4 bytes each. It does no bounds
// check, so callers must stay inside w, h and the frame count.
trgba pixel(const timage& img, int32_t x, int32_t y, int32_t frame = 0) {
    const uint8_t* p = img->pix[static_cast<size_t>(frame)].data() + (size_t(y) * img->w + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The formulas make_fixtures.py drew with.
trgba rgb(int x, int y) { return {25 * x + 10, 30 * y + 20, 200 - 20 * x, 255}; }
// Same colours as rgb, but alpha rises by 25 per row, from 50 to 100.
trgba rgba(int x, int y) { return {25 * x + 10, 30 * y + 20, 200 - 20 * x, 50 + 25 * y}; }
trgba grey(int v, int a = 255) { return {v, v, v, a}; }
// Four colours repeat along the diagonals, including alpha 0 and 128, so palette transparency gets
// checked too.
trgba palette(int x, int y) {
    const trgba colours[4] = {{255, 0, 0, 0}, {0, 255, 0, 128}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    return colours[(x + y) % 4];
}

struct tdecodecase {
    const char* file;
    int w, h;
    std::function<trgba(int, int)> want;
};

// TearDown restores the global autocentre setting and the default flags, so a test that changes
// them cannot affect later tests.
class ImageIo : public ::testing::Test {
protected:
    void TearDown() override {
        img_autocentre(false);
        img_defaultflags(0);
    }
};

// Every form must decode to one frame of w*h*4 bytes. rgba16 must match the same 8-bit values as
// rgba, and grey2 steps through 0, 85, 170 and 255.
TEST_F(ImageIo, EveryPngFormDecodesToRgba8) {
    const tdecodecase cases[] = {
        {"palette.png", 4, 3, palette},
        {"grey.png", 4, 3, [](int x, int y) { return grey(20 * x + 70 * y); }},
        {"grey2.png", 4, 3, [](int x, int y) { return grey((x + y) % 4 * 85); }},
        {"greyalpha.png", 4, 3, [](int x, int y) { return grey(20 * x + 70 * y, 255 - 60 * x); }},
        {"rgb.png", 4, 3, rgb},
        {"rgba.png", 4, 3, rgba},
        {"rgba16.png", 4, 3, rgba},
        {"interlaced.png", 9, 7, rgba},
    };
    for (const tdecodecase& c : cases) {
        SCOPED_TRACE(c.file);
        const timage img = img_load(fixture(c.file));
        ASSERT_TRUE(img);
        EXPECT_EQ(img->w, c.w);
        EXPECT_EQ(img->h, c.h);
        EXPECT_EQ(img->frames, 1);
        ASSERT_EQ(img->pix.size(), 1u);
        // This size check comes before the loop so that pixel() never reads past the buffer.
        ASSERT_EQ(img->pix[0].size(), size_t(c.w) * c.h * 4);
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) EXPECT_EQ(pixel(img, x, y), c.want(x, y)) << x << "," << y;
        }
    }
}

// Missing, corrupt, truncated, oversized and non-PNG files all give a null image, from both the
// whole-image loader and the strip loader. So does an empty name, which points at the fixtures
// directory.
TEST_F(ImageIo, UnreadableFilesGiveEmptyImages) {
    for (const char* file : {"missing.png", "corrupt.png", "truncated.png", "huge.png", "mono8.wav"}) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(img_load(fixture(file)));
        EXPECT_FALSE(img_load_strip(fixture(file), 1, 1, 0, 1));
    }
    EXPECT_FALSE(img_load(fixture("")));
}

// Without flags, a load takes the defaults. Explicit flags replace the defaults rather than adding
// to them. Autocentre puts the handle at half the size: 4x3 gives 2, 1.5, and a 2x2 cell gives 1,
// 1.
TEST_F(ImageIo, LoadsTakeTheDefaultFlagsAndCentreWhenAsked) {
    EXPECT_EQ(img_getdefaultflags(), 0);
    img_defaultflags(img_filtered | img_mipmapped);
    const timage byDefault = img_load(fixture("rgb.png"));
    ASSERT_TRUE(byDefault);
    EXPECT_EQ(byDefault->flags, img_filtered | img_mipmapped);
    EXPECT_EQ(byDefault->hx, 0);
    EXPECT_EQ(img_load(fixture("rgb.png"), img_masked)->flags, img_masked);

    img_autocentre(true);
    const timage centred = img_load(fixture("rgb.png"), 0);
    EXPECT_EQ(centred->hx, 2.0f);
    EXPECT_EQ(centred->hy, 1.5f);
    const timage cells = img_load_strip(fixture("strip.png"), 2, 2, 0, 6, 0);
    EXPECT_EQ(cells->hx, 1.0f);
    EXPECT_EQ(cells->hy, 1.0f);
}

TEST_F(ImageIo, StripCutsCellsRowByRow) {
    // strip.png is 3 x 2 cells of 2 x 2 pixels; cell n is red 40 * n.
    const timage img = img_load_strip(fixture("strip.png"), 2, 2, 1, 4);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->w, 2);
    EXPECT_EQ(img->h, 2);
    ASSERT_EQ(img->frames, 4);
    for (int32_t f = 0; f < 4; ++f) {
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) EXPECT_EQ(pixel(img, x, y, f), (trgba{40 * (f + 1), 0, 0, 255}));
        }
    }
}

// The strip has 6 cells, so starting at 1 and taking 6 would need a seventh cell. A zero cell
// width or a zero count also fails.
TEST_F(ImageIo, StripAskingForMissingCellsFails) {
    EXPECT_TRUE(img_load_strip(fixture("strip.png"), 2, 2, 0, 6));
    EXPECT_FALSE(img_load_strip(fixture("strip.png"), 2, 2, 1, 6));
    EXPECT_FALSE(img_load_strip(fixture("strip.png"), 0, 2, 0, 1));
    EXPECT_FALSE(img_load_strip(fixture("strip.png"), 2, 2, 0, 0));
}

// A created image starts all zero and carries the default or given flags plus img_dynamic. Zero or
// negative sizes, zero frames and oversized requests give null; 8192x8192x8 frames would need 2
// GiB.
TEST_F(ImageIo, CreatedImagesAreBlankAndDynamic) {
    img_defaultflags(img_filtered);
    const timage img = img_create(3, 2, 2);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->flags, img_filtered | img_dynamic);
    EXPECT_EQ(img_create(3, 2, 1, img_masked)->flags, img_masked | img_dynamic);
    ASSERT_EQ(img->pix.size(), 2u);
    for (const auto& frame : img->pix) EXPECT_EQ(frame, std::vector<uint8_t>(3 * 2 * 4, 0));
    for (auto [w, h, n] : {std::array{0, 2, 1}, {3, -1, 1}, {3, 2, 0}, {100000, 1, 1}, {8192, 8192, 8}}) {
        EXPECT_FALSE(img_create(w, h, n)) << w << "x" << h << "x" << n;
    }
}

// Locking frame 1 of a 3x2 image gives a pitch of 3 * 4 = 12, so pixel (2, 1) starts at byte 12 +
// 8 = 20. Unlocking raises version and leaves frame 0 untouched. Frame 2 does not exist, so its
// lock yields null pixels.
TEST_F(ImageIo, LockUnlockRoundTripBumpsVersion) {
    const timage img = img_create(3, 2, 2);
    const uint32_t before = img->version;
    tpixmap pm = img_lock(img, 1);
    ASSERT_NE(pm.pixels, nullptr);
    EXPECT_EQ(pm.w, 3);
    EXPECT_EQ(pm.h, 2);
    EXPECT_EQ(pm.pitch, 12);
    uint8_t* p = pm.pixels + 1 * pm.pitch + 2 * 4;  // pixel (2, 1)
    p[0] = 10, p[1] = 20, p[2] = 30, p[3] = 40;
    img_unlock(img, 1);
    EXPECT_GT(img->version, before);
    EXPECT_EQ(pixel(img, 2, 1, 1), (trgba{10, 20, 30, 40}));
    EXPECT_EQ(pixel(img, 2, 1, 0), (trgba{0, 0, 0, 0}));

    EXPECT_EQ(img_lock(img, 2).pixels, nullptr);
    EXPECT_EQ(img_lock(nullptr).pixels, nullptr);
    img_unlock(nullptr);  // harmless
}

// Setting the handle writes hx and hy directly, a flag change raises version, and both calls do
// nothing on a null image.
TEST_F(ImageIo, HandleAndFlagChangesReachTheImage) {
    const timage img = img_create(4, 4);
    img_handle(img, 1.5f, 2);
    EXPECT_EQ(img->hx, 1.5f);
    EXPECT_EQ(img->hy, 2.0f);
    const uint32_t v = img->version;
    img_setflags(img, img_filtered);
    EXPECT_EQ(img->flags, img_filtered);
    EXPECT_GT(img->version, v);
    img_handle(nullptr, 1, 1);
    img_setflags(nullptr, 1);
}

// The temp file is removed before the load result is checked, so a failed load does not leave it
// behind. Saving frame 1, which does not exist, fails, and so does saving into a directory that
// does not exist.
TEST_F(ImageIo, SavedPngLoadsBackTheSamePixels) {
    const timage src = img_load(fixture("rgba.png"));
    ASSERT_TRUE(src);
    const std::string path =
        (std::filesystem::temp_directory_path() / "sandreef_imageio_saved.png").string();
    ASSERT_TRUE(img_savepng(src, 0, path));
    const timage back = img_load(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, src->w);
    EXPECT_EQ(back->h, src->h);
    EXPECT_EQ(back->pix[0], src->pix[0]);
    EXPECT_FALSE(img_savepng(src, 1, path));
    EXPECT_FALSE(img_savepng(src, 0, "/nonexistent-dir/x.png"));
}

}  // namespace
