// One frame of 20,000 mixed sprites through the desktop's drawing layer in an offscreen window.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "benchenv.hpp"
#include "platform/desktop.hpp"
#include "platform/platform.hpp"

namespace {

constexpr int32_t canvasw = benchcanvasw, canvash = benchcanvash;
constexpr int32_t sprites = 20000;
constexpr int32_t pictures = 30;

// One sprite of the frame, drawn with the state it carries.
struct tsprite {
    int32_t pic, frame, blend;
    float x, y, angle, scale, alpha;
};

// The desktop backend with its main window and canvas, 30 pictures (8 to 96 pixels, some
// filtered, some with frames) and a fixed list of sprites in mixed order whose blend mode
// changes every 400 or so sprites. Everything is drawn through the game's own operations.
struct tscene {
    bool ready = false;
    std::vector<timage> pics;
    std::vector<tsprite> list;

    tscene() {
        ready = benchdesktop();
        if (!ready) return;
        std::mt19937 rnd(7);
        for (int32_t i = 0; i < pictures; ++i) pics.push_back(picture(rnd, i));
        int32_t blend = 3;
        for (int32_t i = 0; i < sprites; ++i) {
            if (rnd() % 400 == 0) blend = 3 + int32_t(rnd() % 3);
            int32_t pic = int32_t(rnd() % pictures);
            list.push_back({pic, int32_t(rnd() % uint32_t(pics[size_t(pic)]->frames)), blend,
                            float(rnd() % canvasw), float(rnd() % canvash), float(rnd() % 360),
                            0.5f + float(rnd() % 100) / 50.0f, 0.3f + float(rnd() % 70) / 100.0f});
        }
    }
    static timage picture(std::mt19937& rnd, int32_t i) {
        const int32_t w = 8 + int32_t(rnd() % 89), h = 8 + int32_t(rnd() % 89);
        const int32_t frames = i % 5 == 0 ? 4 : 1;
        timage img = img_create(w, h, frames, i % 3 == 0 ? img_filtered : 0);
        img_handle(img, float(w) / 2, float(h) / 2);
        for (int32_t f = 0; f < frames; ++f) {
            const tpixmap px = img_lock(img, f);
            for (int32_t y = 0; y < px.h; ++y)
                for (int32_t x = 0; x < px.w * 4; ++x) px.pixels[y * px.pitch + x] = uint8_t(rnd());
            img_unlock(img, f);
        }
        return img;
    }
    // Everything the game would call for one frame, up to the last batch handed to GL.
    void frame() {
        gfx_clear();
        for (const tsprite& s : list) {
            gfx_blend(s.blend);
            gfx_alpha(s.alpha);
            gfx_colour(255, 200, 180);
            gfx_transform(s.angle, s.scale, s.scale);
            gfx_image(pics[size_t(s.pic)], s.x, s.y, s.frame);
        }
        desktop_flush();
    }
};

tscene& scene() {
    static tscene s;
    return s;
}

bool ready(benchmark::State& state) {
    if (scene().ready) return true;
    state.SkipWithError("no OpenGL window");
    return false;
}

// CPU time of this layer alone: state, transforms, batching and texture bookkeeping, with
// the driver's buffer upload and draw calls put aside (on llvmpipe they run the vertex stage
// on this thread, which a graphics card does not).
void BM_sprites_layer(benchmark::State& state) {
    if (!ready(state)) return;
    tscene& s = scene();
    s.frame();  // uploads the pictures
    desktop_finish();
    desktop_driverdraws(false);
    for (auto _ : state) s.frame();
    desktop_driverdraws(true);
}
BENCHMARK(BM_sprites_layer)->Unit(benchmark::kMillisecond);

// CPU time of submission: building the batches and handing them to GL. The card's (here
// llvmpipe's) drawing is waited for outside the timed region.
void BM_sprites_submit(benchmark::State& state) {
    if (!ready(state)) return;
    tscene& s = scene();
    s.frame();  // uploads the pictures
    desktop_finish();
    const int64_t calls = desktop_drawcalls();
    for (auto _ : state) {
        s.frame();
        state.PauseTiming();
        desktop_finish();
        state.ResumeTiming();
    }
    state.counters["drawcalls"] = double(desktop_drawcalls() - calls) / double(state.iterations());
}
BENCHMARK(BM_sprites_submit)->Unit(benchmark::kMillisecond);

// The whole frame, the software rasteriser's work included, for comparison.
void BM_sprites_frame(benchmark::State& state) {
    if (!ready(state)) return;
    tscene& s = scene();
    for (auto _ : state) {
        s.frame();
        desktop_finish();
    }
}
BENCHMARK(BM_sprites_frame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
