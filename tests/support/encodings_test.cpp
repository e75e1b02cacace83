// The compact encodings: exact bytes on disk and their round trips.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "support/encodings.hpp"

namespace {

// Runs a write on a fresh memory stream and returns its bytes; the captureless lambdas below
// convert to this function pointer.
std::vector<uint8_t> written(void (*write)(tstream&)) {
    auto s = tstream::frommemory(std::string());
    write(*s);
    return s->bytes();
}

// Wraps bytes in a memory stream positioned at the start, so the reads need no seek.
tstreamref reading(std::vector<uint8_t> bytes) { return tstream::frommemory(std::move(bytes)); }

struct tvintcase {
    int32_t value;
    std::vector<uint8_t> bytes;
};

}  // namespace

TEST(Encodings, VarBytes) {
    // Seven bits per byte, low group first, with 0x80 marking more: 300 is 10 0101100 in binary,
    // so 0x2C | 0x80 = 0xAC, then 0x02; −1 is taken as 0xFFFFFFFF and needs five bytes, the last
    // holding 4 bits.
    const std::vector<tvintcase> cases = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {INT32_MIN, {0x80, 0x80, 0x80, 0x80, 0x08}},
    };
    for (const auto& c : cases) {
        auto s = tstream::frommemory(std::string());
        writevint(*s, c.value);
        EXPECT_EQ(s->bytes(), c.bytes) << c.value;
        EXPECT_EQ(readvint(reading(c.bytes)), c.value) << c.value;
    }
}

TEST(Encodings, ZvarBytes) {
    // The bytes show twice the magnitude plus one for negatives: −63 gives 127 in one byte, while
    // −64 gives 129 = 0x81 0x01 and 64 gives 128 = 0x80 0x01.
    const std::vector<tvintcase> cases = {
        {0, {0x00}}, {1, {0x02}}, {-1, {0x03}}, {-63, {0x7F}}, {-64, {0x81, 0x01}}, {64, {0x80, 0x01}},
        {INT32_MAX, {0xFE, 0xFF, 0xFF, 0xFF, 0x0F}}, {-INT32_MAX, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const auto& c : cases) {
        auto s = tstream::frommemory(std::string());
        writesvint(*s, c.value);
        EXPECT_EQ(s->bytes(), c.bytes) << c.value;
        EXPECT_EQ(readsvint(reading(c.bytes)), c.value) << c.value;
    }
}

TEST(Encodings, F24DropsTheLowestByte) {
    // 1.0f has the bits 0x3F800000; the three bytes hold 0x3F80 low byte first, then the zero byte
    // below it.
    EXPECT_EQ(written([](tstream& s) { writef24(s, 1.0f); }), (std::vector<uint8_t>{0x80, 0x3F, 0x00}));
    auto s = tstream::frommemory(std::string());
    writef24(*s, 0.1f);
    s->seek(0);
    // 0.1f has the bits 0x3DCCCCCD, and only the lowest byte comes back as zero.
    EXPECT_EQ(std::bit_cast<uint32_t>(readf24(*s)), 0x3DCCCC00u);
    for (const float v : {0.0f, -2.5f, 1024.0f, 0.75f}) {
        auto r = tstream::frommemory(std::string());
        writef24(*r, v);
        r->seek(0);
        EXPECT_EQ(readf24(*r), v) << "values exact within 16 mantissa bits survive";
    }
}

TEST(Encodings, Vstr) {
    EXPECT_EQ(written([](tstream& s) { writevstr(s, "abc"); }), (std::vector<uint8_t>{0x03, 0x61, 0x62, 0x63}));
    // The 203-byte string needs a two-byte length, and the empty string written after it must
    // still read back on its own.
    const std::string latin1 = std::string("\xE9t\xE9", 3) + std::string(200, 'x');
    auto s = tstream::frommemory(std::string());
    writevstr(*s, latin1);
    writevstr(*s, "");
    s->seek(0);
    EXPECT_EQ(readvstr(*s), latin1);
    EXPECT_EQ(readvstr(*s), "");
}

TEST(Encodings, DamagedInputStaysBounded) {
    // A length far beyond the data reads what is there instead of allocating gigabytes.
    EXPECT_EQ(readvstr(reading({0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'h', 'i'})), "hi");
    // Continuation bits without end stop after five groups.
    auto s = reading({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
    readvint(s);
    // Five groups give 35 bits, enough for 32; the sixth and seventh bytes are left unread.
    EXPECT_EQ(s->pos(), 5);
    // Reading past the end and null streams give zeros.
    EXPECT_EQ(readvint(reading({})), 0);
    EXPECT_EQ(readvint(tstreamref()), 0);
    EXPECT_EQ(readvstr(tstreamref()), "");
}
