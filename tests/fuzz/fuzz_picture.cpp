// Fuzz target: a picture with its animation sidecar, loaded as a strip and as a plain picture, then animated.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzfiles.hpp"
#include "platform/platform.hpp"
#include "support/timganim.hpp"
#include "support/timgpool.hpp"

namespace {

// What the drawing relies on: one buffer of w x h pixels per frame.
void checkimage(const timage& img, const char* what) {
    if (!img) return;
    fuzzcheck(img->w > 0 && img->h > 0 && img->frames > 0, what);
    fuzzcheck(img->pix.size() == static_cast<size_t>(img->frames), what);
    for (const auto& frame : img->pix) fuzzcheck(frame.size() == size_t(img->w) * img->h * 4, what);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzplatform();
    return 0;
}

// The input is the sidecar, then the picture (fuzzsplit).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tfuzzparts parts = fuzzsplit(data, size);
    fuzzfile("strip.txt", parts.first);
    const std::string path = fuzzfile("strip.png", parts.second);

    checkimage(poolload(path), "a plain picture has broken frames");

    timganimsmooth anim;
    anim.loadimg(path, 0);
    checkimage(anim.img, "a strip has broken frames");
    if (anim.img) fuzzcheck(anim.img->frames == anim.frames, "a strip's cells differ from its sidecar's frames");
    fuzzcheck(std::isfinite(anim.img ? anim.img->hx : 0.0f) && std::isfinite(anim.img ? anim.img->hy : 0.0f),
              "a strip's handle is not a number");
    for (int i = 0; i < 3; ++i) {
        anim.updt();
        anim.draw(0, 0);
        fuzzcheck(anim.frame >= 0 && anim.frame < static_cast<float>(anim.frames), "a frame position left its strip");
    }
    fuzzforgetdrawing();
    return 0;
}
