// The desktop backend's OpenGL 3.3 drawing layer: batched 2D images, rectangles and lines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx.hpp"

struct SDL_Window;
struct tglstate;

// The desktop's drawing layer: draws on the canvas of one SDL window through its OpenGL
// context. Drawing is queued in batches and sent to the card when the texture page, blend
// mode, XOR state, clipping or primitive kind changes, and before reading back, clearing or
// presenting. All calls must come from the thread that owns the context, with the context
// current; destroy the renderer before the context.
class tglrenderer final : public tgfx {
public:
    // Sets the SDL_GL_* attributes of the context this layer needs (OpenGL 3.3 core profile,
    // double buffered, 8-bit RGBA, no depth or stencil). Call before SDL_CreateWindow.
    static void setattributes();

    // Called with the window's GL context current. On failure (missing entry points, a shader
    // that does not build) error() tells why and every drawing call does nothing.
    explicit tglrenderer(SDL_Window* window);
    ~tglrenderer() override;
    tglrenderer(const tglrenderer&) = delete;
    tglrenderer& operator=(const tglrenderer&) = delete;

    // Empty when the layer is usable, else a one-line reason.
    const std::string& error() const;

    // The canvas size in pixels (drawable size of the window). Called by the backend when the
    // window changes size; the clipping rectangle follows unless the game has narrowed it.
    void resize(int32_t w, int32_t h);

    void gfx_colour(int32_t r, int32_t g, int32_t b) override;
    void gfx_alpha(float a) override;
    void gfx_blend(int32_t mode) override;
    void gfx_transform(float angle, float sx, float sy) override;
    void gfx_rotation(float angle) override;
    void gfx_scale(float sx, float sy) override;
    void gfx_viewport(int32_t x, int32_t y, int32_t w, int32_t h) override;
    void gfx_uiscale(float f) override;
    void gfx_xor(bool on) override;
    void gfx_linesmooth(bool on) override;
    void gfx_clear() override;
    void gfx_present() override;  // flushes and swaps the window's buffers
    void gfx_image(const timage& img, float x, float y, int32_t frame) override;
    void gfx_image_part(const timage& img, float x, float y, float w, float h, float sx, float sy,
                        float sw, float sh, float hx, float hy, int32_t frame) override;
    void gfx_tile(const timage& img, float x, float y, int32_t frame) override;
    void gfx_rect(float x, float y, float w, float h) override;
    void gfx_line(float x1, float y1, float x2, float y2) override;
    // The back buffer as drawn so far (RGBA rows, top row first, alpha 255).
    std::vector<uint8_t> gfx_readpixels(int32_t& w, int32_t& h);
    timage gfx_grab() override;

    void img_release(timgdata& img);  // frees the image's texture cells or its own textures

    // Sends the queued batch to the card now (the calls above do it when they must).
    void flush();
    // Number of batches sent to the card since construction (for benchmarks and tests).
    int64_t drawcalls() const;
    // Waits until the card has drawn everything sent (benchmarks).
    void finish();
    // Off: batches are built and bound but the driver is never asked to upload or draw them,
    // so that a benchmark times this layer alone.
    void driverdraws(bool on);

private:
    std::shared_ptr<tglstate> st;  // shared with image records so they can free their cells
};
