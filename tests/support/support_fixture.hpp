// Test fixture for the support and environment classes: a headless backend, a scratch
// directory and the global objects they reach, all put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless.hpp"
#include "platform/platform.hpp"
#include "support/globals.hpp"

class tsupportfixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    theadless& hl() { return *backend; }
    // A path inside this test's scratch directory.
    std::string temp(const std::string& name) const { return (dir / name).string(); }
    // A picture of w x h, one frame, every pixel set by fill(x, y, rgba).
    template <class Fn>
    static timage picture(int32_t w, int32_t h, Fn fill);
    // A picture saved as PNG at temp(name).
    template <class Fn>
    std::string savepicture(const std::string& name, int32_t w, int32_t h, Fn fill);
    // A mono 8-bit WAV of n samples at 11025 Hz.
    std::string savewav(const std::string& name, int32_t n);
    // A canvas object of the given size, without a gadget.
    void setcanvas(int32_t w, int32_t h);

    theadless* backend = nullptr;
    std::filesystem::path dir;
};

template <class Fn>
timage tsupportfixture::picture(int32_t w, int32_t h, Fn fill) {
    timage img = img_create(w, h, 1, 0);
    const tpixmap m = img_lock(img, 0);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) fill(x, y, m.pixels + y * m.pitch + x * 4);
    }
    img_unlock(img, 0);
    return img;
}

template <class Fn>
std::string tsupportfixture::savepicture(const std::string& name, int32_t w, int32_t h, Fn fill) {
    const std::string path = temp(name);
    EXPECT_TRUE(img_savepng(picture(w, h, fill), 0, path));
    return path;
}
