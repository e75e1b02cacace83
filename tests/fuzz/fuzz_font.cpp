// Fuzz target: the bitmap font, cut from its map picture and its glyph picture, outlined as the game outlines it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzzfiles.hpp"
#include "platform/platform.hpp"
#include "support/pngfont.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzplatform();
    return 0;
}

// The input is the map picture, then the glyph picture (fuzzsplit).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tfuzzparts parts = fuzzsplit(data, size);
    fuzzfile("font d.png", parts.first);
    const std::string path = fuzzfile("font.png", parts.second);

    pngfont f;
    if (!f.load(path, 1)) return 0;
    f.outline({0, 0, 128, 128}, 4, 0);
    std::string every;
    for (int c = 1; c < 256; ++c) every += static_cast<char>(c);
    for (size_t c = 0; c < f.img.size(); ++c) {
        const timage& g = f.img[c];
        if (!g) continue;
        fuzzcheck(g->w > 0 && g->h > 0 && g->w <= f.maxw && g->h <= f.maxh, "a glyph outgrows the font's cells");
        fuzzcheck(g->pix.size() == 1 && g->pix[0].size() == size_t(g->w) * g->h * 4, "a glyph has broken pixels");
        fuzzcheck(f.hs[c] >= 0 && f.hs[c] < f.maxh, "a glyph hangs outside its cell");
    }
    f.width(every);
    f.draw(every, 0, 0);
    f.drawh(every, 0, 0);
    fuzzforgetdrawing();
    return 0;
}
