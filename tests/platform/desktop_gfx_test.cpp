// The OpenGL drawing layer in a real offscreen window: blending, transforms, clipping, images.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "platform/glatlas.hpp"
#include "platform/glrenderer.hpp"

namespace {

constexpr int32_t side = 64;  // canvas width and height

struct trgba {
    int32_t r = 0, g = 0, b = 0, a = 255;
};

const trgba red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, black{0, 0, 0}, white{255, 255, 255};

// An image whose every frame is filled from `px` (row by row, frame after frame).
timage makeimg(int32_t w, int32_t h, int32_t frames, const std::vector<trgba>& px,
               int32_t flags = 0) {
    auto img = std::make_shared<timgdata>();
    img->w = w, img->h = h, img->frames = frames, img->flags = flags;
    size_t n = size_t(w) * size_t(h);
    for (int32_t f = 0; f < frames; ++f) {
        std::vector<uint8_t> buf(n * 4);
        for (size_t i = 0; i < n; ++i) {
            const trgba& c = px[(size_t(f) * n + i) % px.size()];
            buf[i * 4] = uint8_t(c.r), buf[i * 4 + 1] = uint8_t(c.g);
            buf[i * 4 + 2] = uint8_t(c.b), buf[i * 4 + 3] = uint8_t(c.a);
        }
        img->pix.push_back(std::move(buf));
    }
    return img;
}

class GlRenderer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        tglrenderer::setattributes();
        window = SDL_CreateWindow("gfx test", 0, 0, side, side, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) context = SDL_GL_CreateContext(window);
        if (context) gfx = std::make_unique<tglrenderer>(window);
    }
    static void TearDownTestSuite() {
        gfx.reset();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    void SetUp() override {
        ASSERT_TRUE(gfx) << "no OpenGL window: " << SDL_GetError();
        ASSERT_EQ(gfx->error(), "");
        gfx->resize(side, side);
        gfx->gfx_viewport(0, 0, side, side);
        gfx->gfx_uiscale(1);
        gfx->gfx_transform(0, 1, 1);
        gfx->gfx_colour(255, 255, 255);
        gfx->gfx_alpha(1);
        gfx->gfx_blend(3);
        gfx->gfx_xor(false);
        gfx->gfx_clear();
    }
    // Fills the canvas with one grey level.
    void background(int32_t level) {
        gfx->gfx_blend(2);
        gfx->gfx_colour(level, level, level);
        gfx->gfx_rect(0, 0, side, side);
        gfx->gfx_colour(255, 255, 255);
    }
    void read(int32_t size = side) {
        int32_t h = 0;
        canvas = gfx->gfx_readpixels(width, h);
        ASSERT_EQ(width, size);
        ASSERT_EQ(h, size);
    }
    trgba at(int32_t x, int32_t y) const {
        const uint8_t* p = &canvas[(size_t(y) * size_t(width) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    static inline SDL_Window* window = nullptr;
    static inline SDL_GLContext context = nullptr;
    static inline std::unique_ptr<tglrenderer> gfx;
    std::vector<uint8_t> canvas;
    int32_t width = 0;
};

#define EXPECT_PIXEL(actual, expected, tolerance, what)                           \
    do {                                                                          \
        trgba a_ = (actual), e_ = (expected);                                     \
        EXPECT_NEAR(a_.r, e_.r, tolerance) << what;                               \
        EXPECT_NEAR(a_.g, e_.g, tolerance) << what;                               \
        EXPECT_NEAR(a_.b, e_.b, tolerance) << what;                               \
    } while (0)

// Each mode over a grey 100 background; the image texel, tint and alpha are chosen so that
// every mode gives a different answer.
TEST_F(GlRenderer, BlendModesAndXorOverAKnownBackground) {
    struct tcase {
        const char* name;
        int32_t blend;  // 0: XOR
        trgba texel;
        trgba tint;
        float alpha;
        trgba expected;
    };
    const tcase cases[] = {
        {"mask keeps alpha above half", 1, {200, 50, 0, 140}, white, 1, {200, 50, 0}},
        {"mask drops alpha at half", 1, {200, 50, 0, 127}, white, 1, {100, 100, 100}},
        {"solid ignores alpha", 2, {200, 50, 0, 60}, white, 0.3f, {200, 50, 0}},
        {"alpha is source over", 3, {200, 0, 0, 255}, white, 0.5f, {150, 50, 50}},
        {"alpha uses texel alpha", 3, {0, 0, 200, 128}, white, 1, {50, 50, 150}},
        {"light adds source times alpha", 4, {100, 50, 0, 255}, white, 0.5f, {150, 125, 100}},
        {"shade multiplies", 5, {128, 255, 0, 255}, white, 1, {50, 100, 0}},
        {"tint multiplies the texel", 2, {200, 200, 200, 255}, {255, 128, 0}, 1, {200, 100, 0}},
        {"xor flips bits", 0, {255, 0, 15, 255}, white, 1, {155, 100, 107}},
        {"xor skips clear texels", 0, {255, 255, 255, 0}, white, 1, {100, 100, 100}},
    };
    for (const tcase& c : cases) {
        SetUp();
        background(100);
        timage img = makeimg(8, 8, 1, {c.texel});
        gfx->gfx_blend(c.blend ? c.blend : 3);
        gfx->gfx_xor(c.blend == 0);
        gfx->gfx_colour(c.tint.r, c.tint.g, c.tint.b);
        gfx->gfx_alpha(c.alpha);
        gfx->gfx_image(img, 20, 20, 0);
        gfx->gfx_xor(false);
        read();
        EXPECT_PIXEL(at(24, 24), c.expected, 2, c.name);
        EXPECT_PIXEL(at(10, 10), (trgba{100, 100, 100}), 0, c.name << " outside");
    }
}

// A 4 x 2 picture, left half red, right half green, under rotation, scale and handles.
TEST_F(GlRenderer, TransformTurnsAndScalesAboutTheHandle) {
    struct tprobe {
        int32_t x, y;
        trgba colour;
    };
    struct tcase {
        const char* name;
        float angle, sx, sy, hx, hy;
        std::vector<tprobe> probes;  // the picture is drawn at (32, 32)
    };
    const tcase cases[] = {
        {"plain with handle", 0, 1, 1, 2, 1, {{30, 31, red}, {33, 32, green}, {29, 31, black}, {34, 32, black}}},
        {"mirrored", 0, -1, 1, 0, 0, {{31, 32, red}, {29, 33, green}, {32, 32, black}, {27, 32, black}}},
        {"quarter turn doubled", 90, 2, 2, 0, 0,
         {{29, 33, red}, {29, 38, green}, {32, 33, black}, {29, 40, black}, {28, 35, red}, {27, 33, black}}},
        {"half turn", 180, 1, 1, 0, 0, {{31, 31, red}, {29, 30, green}, {32, 31, black}}},
    };
    timage img = makeimg(4, 2, 1, {red, red, green, green});
    for (const tcase& c : cases) {
        SetUp();
        img->hx = c.hx, img->hy = c.hy;
        gfx->gfx_transform(c.angle, c.sx, c.sy);
        gfx->gfx_image(img, 32, 32, 0);
        read();
        for (const tprobe& p : c.probes)
            EXPECT_PIXEL(at(p.x, p.y), p.colour, 0, c.name << " at " << p.x << "," << p.y);
    }
}

// Rectangles turn about their top-left corner, lines ignore rotation and scale.
TEST_F(GlRenderer, RectanglesTurnAndLinesLightOnePixelRow) {
    gfx->gfx_transform(90, 1, 1);
    gfx->gfx_rect(40, 10, 10, 4);  // covers x 36..40, y 10..20
    gfx->gfx_line(2, 50, 12, 50);  // row 50, columns 2..11
    read();
    EXPECT_PIXEL(at(37, 18), white, 0, "turned rectangle");
    EXPECT_PIXEL(at(45, 11), black, 0, "where the unturned rectangle would be");
    EXPECT_PIXEL(at(2, 50), white, 0, "line start");
    EXPECT_PIXEL(at(11, 50), white, 0, "line end");
    EXPECT_PIXEL(at(6, 49), black, 0, "line is one pixel");
    EXPECT_PIXEL(at(6, 51), black, 0, "line is one pixel");
}

// A canvas smaller than its window sits in the window's top left corner.
TEST_F(GlRenderer, ASmallerCanvasHangsFromTheTopLeft) {
    gfx->resize(32, 32);
    gfx->gfx_clear();
    gfx->gfx_rect(0, 0, 4, 4);
    gfx->gfx_viewport(28, 28, 4, 4);
    gfx->gfx_rect(0, 0, 32, 32);
    read(32);
    EXPECT_PIXEL(at(0, 0), white, 0, "canvas origin");
    EXPECT_PIXEL(at(4, 4), black, 0, "past the first rectangle");
    EXPECT_PIXEL(at(31, 31), white, 0, "clipped corner");
    EXPECT_PIXEL(at(27, 27), black, 0, "outside the clip");
    gfx->resize(side, side);
    read();
    EXPECT_PIXEL(at(0, 0), white, 0, "the window's top left");
    EXPECT_PIXEL(at(31, 31), white, 0, "the canvas's corner in the window");
    EXPECT_PIXEL(at(0, 32), black, 0, "below the canvas");
}

// Smoothing shades the pixels along a slanted line by coverage; without it they are all or
// nothing.
TEST_F(GlRenderer, LineSmoothingIsSwitchable) {
    auto partial = [&] {
        int32_t n = 0;
        for (int32_t x = 0; x < side; ++x)
            for (int32_t y = 0; y < side; ++y) n += at(x, y).r > 0 && at(x, y).r < 255;
        return n;
    };
    gfx->gfx_linesmooth(true);
    gfx->gfx_line(3, 5, 60, 30);
    read();
    EXPECT_GT(partial(), 20);
    SetUp();
    gfx->gfx_linesmooth(false);
    gfx->gfx_line(3, 5, 60, 30);
    read();
    EXPECT_EQ(partial(), 0);
    EXPECT_PIXEL(at(3, 5), white, 0, "line start");
}

// The clipping rectangle cuts every kind of drawing; tiles fill it on the grid through x, y.
TEST_F(GlRenderer, ViewportClipsAndTileFillsIt) {
    gfx->gfx_viewport(10, 12, 20, 16);  // x 10..29, y 12..27
    gfx->gfx_rect(0, 0, side, side);
    read();
    EXPECT_PIXEL(at(10, 12), white, 0, "inside top left");
    EXPECT_PIXEL(at(29, 27), white, 0, "inside bottom right");
    EXPECT_PIXEL(at(9, 20), black, 0, "left");
    EXPECT_PIXEL(at(30, 20), black, 0, "right");
    EXPECT_PIXEL(at(20, 11), black, 0, "above");
    EXPECT_PIXEL(at(20, 28), black, 0, "below");

    SetUp();
    std::vector<trgba> px(16, green);
    px[0] = red;
    timage img = makeimg(4, 4, 1, px);
    gfx->gfx_viewport(10, 12, 20, 16);
    gfx->gfx_tile(img, 17, 18, 0);  // red texels at (17 + 4i, 18 + 4j), also leftwards
    read();
    EXPECT_PIXEL(at(13, 14), red, 0, "a copy's first texel");
    EXPECT_PIXEL(at(29, 26), red, 0, "the last copy, cut by the edge");
    EXPECT_PIXEL(at(14, 14), green, 0, "a copy's second texel");
    EXPECT_PIXEL(at(10, 12), green, 0, "the first copy starts before the edge");
    EXPECT_PIXEL(at(9, 14), black, 0, "outside");
    EXPECT_PIXEL(at(30, 26), black, 0, "outside");
}

// The interface scale multiplies positions and sizes about the origin, but the clipping
// rectangle stays in canvas pixels.
TEST_F(GlRenderer, UiscaleScalesAboutTheOrigin) {
    timage img = makeimg(2, 2, 1, {red});
    gfx->gfx_uiscale(2);
    gfx->gfx_rect(5, 5, 10, 10);    // 10..29
    gfx->gfx_image(img, 20, 1, 0);  // 40..43, 2..5
    gfx->gfx_line(0, 25, 8, 25);    // row 50, columns 0..15
    gfx->gfx_viewport(0, 0, 8, 8);
    gfx->gfx_rect(0, 30, 2, 2);  // clipped away: 0..3, 60..63
    read();
    EXPECT_PIXEL(at(10, 10), white, 0, "scaled rectangle start");
    EXPECT_PIXEL(at(29, 29), white, 0, "scaled rectangle end");
    EXPECT_PIXEL(at(30, 30), black, 0, "past the scaled rectangle");
    EXPECT_PIXEL(at(43, 5), red, 0, "scaled image");
    EXPECT_PIXEL(at(44, 5), black, 0, "past the scaled image");
    EXPECT_PIXEL(at(15, 50), white, 0, "scaled line");
    EXPECT_PIXEL(at(1, 61), black, 0, "clip in canvas pixels");
}

TEST_F(GlRenderer, ImagePartStretchesTheSourceRectangle) {
    timage img = makeimg(4, 2, 1, {red, red, green, green});
    // The green half, 2 x 2 source pixels, stretched to 8 x 8, handle at its middle.
    gfx->gfx_image_part(img, 30, 30, 8, 8, 2, 0, 2, 2, 1, 1, 0);
    // A source rectangle hanging over the frame's edge draws only the frame's part.
    gfx->gfx_image_part(img, 4, 4, 8, 4, 2, 0, 4, 2, 0, 0, 0);
    read();
    EXPECT_PIXEL(at(26, 26), green, 0, "top left");
    EXPECT_PIXEL(at(33, 33), green, 0, "bottom right");
    EXPECT_PIXEL(at(25, 25), black, 0, "before");
    EXPECT_PIXEL(at(34, 34), black, 0, "after");
    EXPECT_PIXEL(at(7, 5), green, 0, "overhanging part, inside");
    EXPECT_PIXEL(at(9, 5), black, 0, "overhanging part, outside the frame");
}

// Frames, empty images and frames out of range; a changed version shows the new pixels.
TEST_F(GlRenderer, FramesDrawByIndexAndChangedImagesUploadAgain) {
    timage strip = makeimg(2, 2, 3, {red, red, red, red, green, green, green, green, blue, blue, blue, blue});
    gfx->gfx_image(strip, 0, 0, 0);
    gfx->gfx_image(strip, 4, 0, 1);
    gfx->gfx_image(strip, 8, 0, 2);
    gfx->gfx_image(strip, 12, 0, 3);
    gfx->gfx_image(strip, 16, 0, -1);
    gfx->gfx_image(timage(), 20, 0, 0);
    gfx->gfx_image(std::make_shared<timgdata>(), 20, 0, 0);
    gfx->gfx_tile(timage(), 0, 0, 0);
    gfx->gfx_image_part(strip, 0, 0, 4, 4, 0, 0, 2, 2, 0, 0, 7);
    auto hollow = makeimg(2, 2, 2, {white});
    hollow->pix.resize(1);  // a frame without pixels draws transparent, not out of bounds
    gfx->gfx_image(hollow, 24, 0, 1);
    read();
    EXPECT_PIXEL(at(1, 1), red, 0, "frame 0");
    EXPECT_PIXEL(at(5, 1), green, 0, "frame 1");
    EXPECT_PIXEL(at(9, 1), blue, 0, "frame 2");
    for (int32_t x = 12; x < 28; ++x) EXPECT_PIXEL(at(x, 1), black, 0, "nothing at " << x);

    std::memset(strip->pix[0].data(), 255, strip->pix[0].size());
    strip->version++;
    gfx->gfx_image(strip, 0, 8, 0);
    gfx->img_release(*strip);
    EXPECT_FALSE(strip->backend);
    gfx->gfx_image(strip, 4, 8, 1);  // uploaded again after the release
    strip->flags = img_filtered | img_mipmapped;
    strip->version++;
    gfx->gfx_image(strip, 8, 8, 2);  // moved to textures of its own
    timage wide = makeimg(300, 2, 1, {green});
    gfx->gfx_image(wide, 12, 8, 0);  // too big for an atlas cell
    read();
    EXPECT_PIXEL(at(1, 9), white, 0, "new pixels after a version change");
    EXPECT_PIXEL(at(5, 9), green, 0, "drawn again after release");
    EXPECT_PIXEL(at(9, 9), blue, 0, "drawn again with new flags");
    EXPECT_PIXEL(at(63, 9), green, 0, "a large image");
}

// Small images share a page: many of them are one draw call, and filtering never reaches
// into the neighbouring cell.
TEST_F(GlRenderer, AtlasBatchesAndDoesNotBleed) {
    std::vector<timage> imgs;
    for (int32_t i = 0; i < 40; ++i)
        imgs.push_back(makeimg(3, 3, 1, {i % 2 ? red : blue}, img_filtered));
    for (const timage& img : imgs) gfx->gfx_image(img, 0, 0, 0);  // uploads
    gfx->gfx_clear();
    int64_t before = gfx->drawcalls();
    for (int32_t i = 0; i < 40; ++i) {
        gfx->gfx_rotation(float(i * 9));
        gfx->gfx_image(imgs[size_t(i)], float(i % 8) * 8, float(i / 8) * 8, 0);
        gfx->gfx_rect(0, 50, 1, 1);
    }
    read();
    EXPECT_EQ(gfx->drawcalls() - before, 1);

    SetUp();
    gfx->gfx_scale(16, 16);
    gfx->gfx_image(imgs[0], 4, 4, 0);  // blue, 48 x 48, its neighbours are red
    read();
    for (int32_t y = 4; y < 52; y += 3)
        for (int32_t x = 4; x < 52; x += 3) EXPECT_PIXEL(at(x, y), blue, 0, "at " << x << "," << y);
}

// A red and a blue texel stretched eightfold: blended between the two only when filtered.
TEST_F(GlRenderer, FilteringFollowsTheFlag) {
    timage sharp = makeimg(2, 1, 1, {red, blue});
    timage smooth = makeimg(2, 1, 1, {red, blue}, img_filtered);
    gfx->gfx_image(sharp, 0, 0, 0);
    gfx->gfx_image(smooth, 0, 0, 0);
    gfx->gfx_clear();
    int64_t calls0 = gfx->drawcalls();
    gfx->gfx_scale(8, 8);
    gfx->gfx_image(sharp, 0, 0, 0);
    gfx->gfx_image(smooth, 0, 16, 0);
    read();
    EXPECT_PIXEL(at(7, 4), red, 0, "unfiltered, left of the seam");
    EXPECT_PIXEL(at(8, 4), blue, 0, "unfiltered, right of the seam");
    trgba mid = at(8, 20);
    EXPECT_GT(mid.r, 60);
    EXPECT_GT(mid.b, 60);
    EXPECT_EQ(gfx->drawcalls() - calls0, 1) << "both kinds share one page and one batch";
}

TEST_F(GlRenderer, MaskedImagesDropPureBlack) {
    timage img = makeimg(2, 1, 1, {black, green}, img_masked);
    background(100);
    gfx->gfx_blend(3);
    gfx->gfx_image(img, 10, 10, 0);
    read();
    EXPECT_PIXEL(at(10, 10), (trgba{100, 100, 100}), 0, "black is see-through");
    EXPECT_PIXEL(at(11, 10), green, 0, "colours stay");
}

// The page packer on its own: it fills up, reuses freed cells, and keeps small requests out
// of much bigger holes.
TEST(GlAtlas, FillsReusesAndKeepsHolesForTheirSize) {
    tglatlas page(64);
    std::vector<tglrect> cells(16);
    for (tglrect& c : cells) ASSERT_TRUE(page.alloc(16, 16, c));
    tglrect extra;
    EXPECT_FALSE(page.alloc(16, 16, extra)) << "a 64 x 64 page holds sixteen 16 x 16 cells";
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = i + 1; j < cells.size(); ++j)
            EXPECT_FALSE(cells[i].x == cells[j].x && cells[i].y == cells[j].y) << "overlap";
    page.release(cells[5]);
    EXPECT_FALSE(page.alloc(4, 4, extra)) << "a tiny cell would waste a big hole";
    ASSERT_TRUE(page.alloc(12, 10, extra));
    EXPECT_EQ(extra.x, cells[5].x);
    EXPECT_EQ(extra.y, cells[5].y);
    EXPECT_EQ(page.live(), 16);
    EXPECT_FALSE(page.alloc(65, 1, extra));
    EXPECT_FALSE(page.alloc(0, 5, extra));
}

}  // namespace
