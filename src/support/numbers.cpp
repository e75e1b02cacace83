// Small integer and float helpers.
#include "support/numbers.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>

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
    // Start from the shortest text that reads back as the same float: a longer one shows the
    // binary error (0.29 would read 0.289999992 and be cut to 0.28).
    char buf[64];
    const auto sci = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    const std::string digits(buf, sci.ptr);
    const auto e = digits.find('e');
    if (e == std::string::npos) return digits;  // inf and nan carry no number to cut
    // Values a nine-digit text would only write with an exponent show as zeros.
    const int32_t exponent = std::atoi(digits.c_str() + e + 1);
    std::string s;
    if (exponent < -4 || exponent >= 9) {
        s = "0.";
    } else {
        const auto fix = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
        s.assign(buf, fix.ptr);
        if (s.find('.') == std::string::npos) s += '.';
    }
    const size_t dot = s.find('.');
    if (n <= 0) return s.substr(0, dot);
    // The platform's text carries trailing zeros: 2.5 with two decimals is 2.50.
    s.resize(std::max(s.size(), dot + 1 + static_cast<size_t>(n)), '0');
    return s.substr(0, dot + 1 + static_cast<size_t>(n));
}
