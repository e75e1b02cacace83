// Pixel helpers on small hand-made pictures.
#include <array>
#include <vector>

#include "fixtures/supportfixture.hpp"
#include "support/pixels.hpp"

namespace {

using trgba = std::array<int32_t, 4>;

// Reads the four bytes of one pixel at y × pitch + x × 4 from frame 0 and unlocks before
// returning.
trgba pixel(const timage& img, int32_t x, int32_t y) {
    const tpixmap m = img_lock(img, 0);
    const uint8_t* p = m.pixels + y * m.pitch + x * 4;
    trgba v{p[0], p[1], p[2], p[3]};
    img_unlock(img, 0);
    return v;
}

// One row of the given pixels.
timage row(const std::vector<trgba>& px) {
    // The width is px.size() and the height 1, filled byte for byte, four bytes per pixel.
    timage img = img_create(static_cast<int32_t>(px.size()), 1, 1, 0);
    const tpixmap m = img_lock(img, 0);
    for (size_t i = 0; i < px.size(); ++i) {
        for (size_t k = 0; k < 4; ++k) m.pixels[i * 4 + k] = static_cast<uint8_t>(px[i][k]);
    }
    img_unlock(img, 0);
    return img;
}

class Pixels : public tsupportfixture {};

}  // namespace

TEST_F(Pixels, BlendComposites) {
    struct tcase {
        trgba dst, src, want;
    };
    // Half red over blue: red becomes 255 × 128 / 255 ≈ 128 and blue 255 × 127 / 255 = 127; over a
    // clear pixel the red comes out 254, and a clear source still loses a step to rounding, 90 to
    // 89 and 60 to 58.
    const std::vector<tcase> cases = {
        {{0, 0, 255, 255}, {255, 0, 0, 128}, {128, 0, 127, 255}},  // half red over blue
        {{0, 0, 0, 0}, {255, 0, 0, 128}, {254, 0, 0, 128}},        // keeps its colour on clear
        {{200, 200, 200, 255}, {10, 20, 30, 255}, {10, 20, 30, 255}},  // opaque replaces
        {{90, 60, 30, 200}, {0, 0, 0, 0}, {89, 58, 29, 200}},      // clear source: rounding only
    };
    for (const auto& c : cases) {
        const timage dst = row({c.dst});
        imgblend(dst, row({c.src}), 0, 0, 0, 0, 0);
        EXPECT_EQ(pixel(dst, 0, 0), c.want);
    }
}

TEST_F(Pixels, CopyAndBlendClip) {
    const timage dst = row({{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}});
    const timage src = row({{9, 9, 9, 255}, {8, 8, 8, 255}});
    // At x = 2 the first source pixel lands on the last destination pixel and the second falls off
    // the edge; at −1 only the second lands, on pixel 0.
    imgcopy(dst, src, 2, 0, 0, 0);  // only one pixel fits
    EXPECT_EQ(pixel(dst, 2, 0), (trgba{9, 9, 9, 255}));
    EXPECT_EQ(pixel(dst, 1, 0), (trgba{2, 2, 2, 2}));
    imgcopy(dst, src, -1, 0, 0, 0);  // starts before the left edge
    EXPECT_EQ(pixel(dst, 0, 0), (trgba{8, 8, 8, 255}));
    imgcopy(dst, row({{7, 7, 7, 77}}), 1, 0, 0, 0, 0, 1, 3);  // the alpha byte only
    EXPECT_EQ(pixel(dst, 1, 0), (trgba{2, 2, 2, 77}));
    imgblend(dst, src, 5, 5, 0, 0, 0);  // wholly outside: nothing happens
    imgblend(dst, src, 0, 0, 0, 0, 3);  // a frame the source lacks
    // Pixel 0 still holds the earlier copy, so the two calls before it changed nothing there.
    EXPECT_EQ(pixel(dst, 0, 0), (trgba{8, 8, 8, 255}));
}

TEST_F(Pixels, LightFadesFromTheCentre) {
    timage img = img_create(5, 5, 1, 0);
    imglight(img, {200, 100, 50, 255}, 2, 2, 2, 2, 4, 0);
    EXPECT_EQ(pixel(img, 2, 2), (trgba{200, 100, 50, 255}));
    // One pixel from the centre, with radius 2, gives half: 200 becomes 100 and 255 becomes 127;
    // two pixels away gives 0.
    EXPECT_EQ(pixel(img, 1, 2), (trgba{100, 50, 25, 127}));
    EXPECT_EQ(pixel(img, 0, 2), (trgba{0, 0, 0, 0}));
    EXPECT_EQ(pixel(img, 0, 0), (trgba{0, 0, 0, 0})) << "beyond the radius clamps to 0";
    imglight(img, {0, 0, 0, 255}, 2, 2, 0, 0, 1, 3);  // zero radii: no distance, no light
    // Only the first byte at the centre changed, to 0.
    EXPECT_EQ(pixel(img, 2, 2), (trgba{0, 100, 50, 255}));
}

TEST_F(Pixels, FillClearAverage) {
    const timage img = row({{0, 0, 0, 0}, {200, 100, 50, 255}});
    const auto avg = imgavg(img);
    // Each channel is the mean of the two pixels, rounded down: 255 / 2 gives 127.
    EXPECT_EQ(avg, (std::array<int32_t, 4>{100, 50, 25, 127}));
    imgclearrgb(img, 7);
    // Only the clear pixel gets its colour set to 7; the opaque one keeps its own.
    EXPECT_EQ(pixel(img, 0, 0), (trgba{7, 7, 7, 0}));
    EXPECT_EQ(pixel(img, 1, 0), (trgba{200, 100, 50, 255}));
    imgfill(img, {5, 1, 2, 3}, 3, 1);
    // The three values from the second list entry on, 1, 2 and 3, fill pixel 0's colour channels,
    // and its alpha stays 0.
    EXPECT_EQ(pixel(img, 0, 0), (trgba{1, 2, 3, 0}));
    std::vector<int32_t> got;
    const tpixmap m = img_lock(img, 0);
    pixget(got, m, 1, 0, 4, 2);
    // got is filled from index 2 on with the four bytes of pixel (1, 0), leaving two zeros before
    // them.
    EXPECT_EQ(got, (std::vector<int32_t>{0, 0, 1, 2, 3, 255}));
    pixset(m, 0, 0, {9, 8}, 2, 0);
    pixget(got, m, 9, 9, 4, 0);  // outside: untouched
    img_unlock(img, 0);
    // pixset wrote 9 and 8 into the first two channels, and the pixget outside the picture left it
    // as it was.
    EXPECT_EQ(pixel(img, 0, 0), (trgba{9, 8, 3, 0}));
}
