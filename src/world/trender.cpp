// The render list: the objects of one frame, put into painter's order.
#include "world/trender.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "objects/tobj.hpp"

namespace {

// The float's bits turned so that unsigned order is numeric order: negative values have all
// bits flipped (the more negative, the smaller), the others only the sign bit.
uint32_t floatkey(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

// Layers outside 0..7 (a definition may give any number) are drawn with the nearest layer.
int32_t layerof(const tobj& o) { return std::clamp(o.sortorder, 0, tobj::maxsortorder - 1); }

}  // namespace

trender::trender() = default;
trender::~trender() = default;

void trender::clear() {
    o.clear();
    count = 0;
}

void trender::release() {
    // Swapped with empty lists: assigning {} would keep the capacity.
    std::vector<std::shared_ptr<tobj>>().swap(o);
    std::vector<std::shared_ptr<tobj>>().swap(scratch);
    std::vector<uint64_t>().swap(keys);
    std::vector<uint64_t>().swap(keys2);
    count = 0;
}

void trender::reserve(size_t extra) {
    size_t need = o.size() + extra;
    if (need <= o.capacity()) return;
    o.reserve(need / pre * pre + pre);
}

void trender::add(const std::shared_ptr<tobj>& obj) {
    reserve(1);
    o.push_back(obj);
    count = static_cast<int32_t>(o.size());
}

void trender::addarray(const std::vector<std::shared_ptr<tobj>>& list) {
    reserve(list.size());
    o.insert(o.end(), list.begin(), list.end());
    count = static_cast<int32_t>(o.size());
}

void trender::permute() {
    scratch.resize(o.size());
    for (size_t i = 0; i < keys.size(); ++i) scratch[i] = std::move(o[keys[i] & 0xffffffffu]);
    o.swap(scratch);
    scratch.clear();  // keeps no references to this frame's objects
}

void trender::sort() {
    const size_t n = o.size();
    if (n < 2) return;
    keys.resize(n);
    keys2.resize(n);
    for (size_t i = 0; i < n; ++i)
        keys[i] = (static_cast<uint64_t>(floatkey(o[i] ? o[i]->y : 0.0f)) << 32) | i;
    for (int32_t shift = 32; shift < 64; shift += 8) {
        std::array<size_t, 257> at{};
        for (uint64_t k : keys) ++at[((k >> shift) & 0xff) + 1];
        // A pass in which every key has the same byte would leave the order as it is.
        if (std::find(at.begin() + 1, at.end(), n) != at.end()) continue;
        for (size_t b = 1; b < at.size(); ++b) at[b] += at[b - 1];
        for (uint64_t k : keys) keys2[at[(k >> shift) & 0xff]++] = k;
        keys.swap(keys2);
    }
    permute();
}

void trender::sortbyorder() {
    const size_t n = o.size();
    if (n < 2) return;
    std::array<size_t, tobj::maxsortorder + 1> at{};
    for (const auto& obj : o) ++at[static_cast<size_t>(obj ? layerof(*obj) : 0) + 1];
    for (size_t b = 1; b < at.size(); ++b) at[b] += at[b - 1];
    keys.resize(n);
    for (size_t i = 0; i < n; ++i) keys[at[static_cast<size_t>(o[i] ? layerof(*o[i]) : 0)]++] = i;
    permute();
}

void trender::draw() {
    for (const auto& obj : o)
        if (obj) obj->draw();
}
