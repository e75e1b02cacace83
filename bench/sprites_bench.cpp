// One frame of 20,000 mixed sprites through the OpenGL drawing layer in an offscreen window.
#include <SDL.h>
#include <SDL_opengl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "platform/glfuncs.hpp"
#include "platform/glrenderer.hpp"

namespace {

constexpr int32_t canvasw = 1280, canvash = 720;
constexpr int32_t sprites = 20000;
constexpr int32_t pictures = 30;

// One sprite of the frame, drawn with the state it carries.
struct tsprite {
    int32_t pic, frame, blend;
    float x, y, angle, scale, alpha;
};

// The window, the layer, 30 pictures (8 to 96 pixels, some filtered, some with frames) and a
// fixed list of sprites in mixed order whose blend mode changes every 400 or so sprites.
struct tscene {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<tglrenderer> gfx;
    std::vector<timage> pics;
    std::vector<tsprite> list;

    tscene() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        tglrenderer::setattributes();
        window = SDL_CreateWindow("bench", 0, 0, canvasw, canvash, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) context = SDL_GL_CreateContext(window);
        if (!context) return;
        gfx = std::make_unique<tglrenderer>(window);
        gfx->resize(canvasw, canvash);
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
    ~tscene() {
        pics.clear();
        gfx.reset();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    static timage picture(std::mt19937& rnd, int32_t i) {
        auto img = std::make_shared<timgdata>();
        img->w = 8 + int32_t(rnd() % 89);
        img->h = 8 + int32_t(rnd() % 89);
        img->frames = i % 5 == 0 ? 4 : 1;
        img->flags = i % 3 == 0 ? img_filtered : 0;
        img->hx = float(img->w) / 2, img->hy = float(img->h) / 2;
        for (int32_t f = 0; f < img->frames; ++f) {
            std::vector<uint8_t> px(size_t(img->w) * size_t(img->h) * 4);
            for (uint8_t& b : px) b = uint8_t(rnd());
            img->pix.push_back(std::move(px));
        }
        return img;
    }
    // Everything the game would call for one frame, up to the last batch handed to GL.
    void frame() {
        gfx->gfx_clear();
        for (const tsprite& s : list) {
            gfx->gfx_blend(s.blend);
            gfx->gfx_alpha(s.alpha);
            gfx->gfx_colour(255, 200, 180);
            gfx->gfx_transform(s.angle, s.scale, s.scale);
            gfx->gfx_image(pics[size_t(s.pic)], s.x, s.y, s.frame);
        }
        gfx->flush();
    }
};

tscene& scene() {
    static tscene s;
    return s;
}

bool ready(benchmark::State& state) {
    if (scene().gfx && scene().gfx->error().empty()) return true;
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
    glFinish();
    tglfuncs saved = glf;
    glf.BufferData = [](GLenum, GLsizeiptr, const void*, GLenum) {};
    glf.DrawElements = [](GLenum, GLsizei, GLenum, const void*) {};
    glf.DrawArrays = [](GLenum, GLint, GLsizei) {};
    for (auto _ : state) s.frame();
    glf = saved;
}
BENCHMARK(BM_sprites_layer)->Unit(benchmark::kMillisecond);

// CPU time of submission: building the batches and handing them to GL. The card's (here
// llvmpipe's) drawing is waited for outside the timed region.
void BM_sprites_submit(benchmark::State& state) {
    if (!ready(state)) return;
    tscene& s = scene();
    s.frame();  // uploads the pictures
    glFinish();
    int64_t calls = s.gfx->drawcalls();
    for (auto _ : state) {
        s.frame();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["drawcalls"] = double(s.gfx->drawcalls() - calls) / double(state.iterations());
}
BENCHMARK(BM_sprites_submit)->Unit(benchmark::kMillisecond);

// The whole frame, the software rasteriser's work included, for comparison.
void BM_sprites_frame(benchmark::State& state) {
    if (!ready(state)) return;
    tscene& s = scene();
    for (auto _ : state) {
        s.frame();
        glFinish();
    }
}
BENCHMARK(BM_sprites_frame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
