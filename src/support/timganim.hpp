// Animated pictures: frame strips, their ".txt" sidecars, and the bonfire and smooth blends.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.hpp"
#include "platform/stream.hpp"

// A picture whose frames play in a loop. The owner calls updt once per step it wants the
// animation to advance and draw once per frame; nothing here reads a clock.
class timganim {
public:
    timganim() = default;
    virtual ~timganim() = default;

    timage img;              // the frames
    int32_t frames = 1;      // frames in the loop
    float frame = 0;         // current position, 0 <= frame < frames
    float speed = 1.0f;      // frames advanced per updt
    float framespeed = 1.0f; // speed * frames, for owners that pace themselves by it

    void load(const tstreamref& s);        // frame and speed, as save writes them
    void save(const tstreamref& s) const;
    void setspeed(float s);
    void updt();
    // Draws the current frame with its handle at x, y. The base ignores lit.
    virtual void draw(float x, float y, int32_t lit = 0);
    void tile(float x, float y);           // the current frame over the whole viewport

protected:
    int32_t cell() const { return static_cast<int32_t>(frame); }
    void drawcell(int32_t index, float x, float y) const;  // skips cells the image lacks
};

// A strip loaded with its sidecar ("frames", "center", "speed").
class timganim2 : public timganim {
public:
    void copyfrom(const timganim& a);
    void loadimg(const std::string& path, int32_t flags = -1);
};

// Flames over an unlit base: the strip's last cell is the base and `frames` counts only the
// flame cells (the owner takes one off after loading). Three flame cells are cross-faded.
class timganimbonfire final : public timganim2 {
public:
    void draw(float x, float y, int32_t lit = 0) override;
};

// The same cross-fade of three cells without a base.
class timganimsmooth final : public timganim2 {
public:
    void draw(float x, float y, int32_t lit = 0) override;
};

// The cross-fade shared by the two kinds above.
void drawblend3(const timganim& a, float x, float y);
