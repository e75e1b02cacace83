// Small integer and float helpers.
#include "support/numbers.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

int32_t hibit(uint32_t v) { return static_cast<int32_t>(std::bit_width(v)) - 1; }

float fsqrt(float x) { return std::sqrt(x); }

float fwrap(float a, float b) {
    const float r = std::fmod(a, b);
    return a < 0 ? b + r : r;
}

int32_t iwrap(int32_t a, int32_t b) {
    if (b == 0) return 0;  // callers pass frame counts that may be 0; never divide by it
    const int32_t r = a % b;
    return r < 0 ? r + b : r;
}

int32_t isign(int32_t a) { return a < 0 ? -1 : 1; }

uint32_t ipingpong(uint32_t a, uint32_t b) {
    if (b == 0) return 0;
    const uint32_t q = a / b;
    const uint32_t m = a % b;
    return (q & 1) ? b - m : m;
}

float fpingpong(float a, float b) {
    if (b == 0.0f && !std::signbit(b)) return 0;
    const float r = std::fmod(a, 2 * b);
    return r < b ? r : 2 * b - r;
}

float angleto(float a, float b) {
    if (a == 0 && b == 0) return 0;
    const float aa = std::fabs(a);
    const float bb = std::fabs(b);
    const float h = aa <= bb ? 45.0f * aa / bb : 90.0f - 45.0f * bb / aa;
    int32_t q = 0;
    float offset = 0;
    if (b < 0) {
        q = 1;
        offset = 180;
    }
    if (a < 0) q += 1;
    if (q == 2) {
        q = 0;
        offset = 180;
    }
    return (q == 1 ? -h : h) + offset;
}

std::string fstr(float x, int32_t n) {
    // Fixed notation with spare digits, never an exponent: tiny values read as zeros and
    // huge ones keep all their digits instead of collapsing to "0.00".
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9f", static_cast<double>(x));
    const std::string s = buf;
    const auto dot = s.find('.');
    if (dot == std::string::npos) return s;
    if (n <= 0) return s.substr(0, dot);
    return s.substr(0, std::min(s.size(), dot + 1 + static_cast<size_t>(n)));
}
