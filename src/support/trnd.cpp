// The random generator: add-rotate mixing on unsigned 32-bit words.
#include "support/trnd.hpp"

#include <bit>

#include "platform/platform.hpp"
#include "support/globals.hpp"

namespace {

uint32_t bswap(uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

// Rotation count is the sum of the two low bytes; std::rotr takes it modulo 32.
int32_t lowbytes(uint32_t v) { return static_cast<int32_t>(((v & 0xFF) + ((v >> 8) & 0xFF)) & 0xFF); }

}  // namespace

trnd::trnd() { rndseed(plat_active() ? sys_millisecs() : 0); }

trnd::trnd(int32_t v) { rndseed(v); }

uint32_t trnd::rndnext() {
    seed += 1;
    const uint32_t x = seed ^ 0x13579BDFu;
    n1 += bswap(x) ^ x;
    const uint32_t t = std::rotr(n1, lowbytes(x));
    n2 += t;
    n3 += std::rotr(bswap(n2), lowbytes(n2)) ^ t;
    return t;
}

void trnd::rndseed(int32_t v) {
    seed = n1 = n2 = n3 = static_cast<uint32_t>(v);
    rndnext();
}

int32_t trnd::rndint(int32_t n) {
    rndnext();
    if (n == 0) return 0;
    return static_cast<int32_t>(n3 % static_cast<uint32_t>(n));
}

float trnd::rndfloat(float x) {
    rndnext();
    return static_cast<float>(n3 & 0x7FFFFFFFu) / 2147483647.0f * x;
}

bool chance(int32_t percent) { return (rnd ? rnd->rndint(100) : 0) < percent; }
