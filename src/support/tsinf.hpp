// The sine table: index and degree lookups for everything that turns or sways.
#pragma once

#include <cstdint>
#include <vector>

// A full turn is `size` steps; indices wrap with the mask `size1`, so any integer works.
class tsinf {
public:
    explicit tsinf(int32_t e = 10);
    virtual ~tsinf() = default;

    std::vector<float> data;  // sine of each step
    int32_t size = 0;         // steps in a full turn, a power of two
    int32_t size1 = 0;        // size - 1, the index mask
    int32_t size2 = 0;        // a quarter turn
    float size360 = 0;        // steps per degree
    int32_t size11 = 0;       // half a turn

    void reset(int32_t e);    // 2^e steps
    float fsin(int32_t i) const { return data[i & size1]; }
    float fcos(int32_t i) const { return data[(i + size2) & size1]; }
    void frotate(float& x, float& y, int32_t i) const;
    float dsin(float deg) const { return data[static_cast<int32_t>(deg * size360) & size1]; }
    float dcos(float deg) const {
        return data[static_cast<int32_t>(deg * size360 + static_cast<float>(size2)) & size1];
    }
    void drotate(float& x, float& y, float deg) const { frotate(x, y, deg2size(deg)); }
    float size2deg(int32_t i) const { return static_cast<float>(i) * 360.0f / static_cast<float>(size); }
    int32_t deg2size(float deg) const { return static_cast<int32_t>(deg * size360); }
};
