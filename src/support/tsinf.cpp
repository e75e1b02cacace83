// The sine table.
#include "support/tsinf.hpp"

#include <cmath>
#include <numbers>

tsinf::tsinf(int32_t e) { reset(e); }

void tsinf::reset(int32_t e) {
    // Beyond 2^24 steps the table would only waste memory; below 4 a quarter turn is lost.
    if (e < 2) e = 2;
    if (e > 24) e = 24;
    size = 1 << e;
    size1 = size - 1;
    size11 = size / 2;
    size2 = size / 4;
    size360 = static_cast<float>(size) / 360.0f;
    data.resize(static_cast<size_t>(size));
    for (int32_t i = 0; i < size; ++i) {
        const double rad = 2.0 * std::numbers::pi * i / size;
        data[static_cast<size_t>(i)] = static_cast<float>(std::sin(rad));
    }
}

void tsinf::frotate(float& x, float& y, int32_t i) const {
    const float s = data[i & size1];
    const float c = fcos(i);
    const float nx = x * c - s * y;
    y = x * s + c * y;
    x = nx;
}
