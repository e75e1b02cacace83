// Compact binary encodings: var, zvar, f24 and vstr.
#include "support/encodings.hpp"

#include <algorithm>
#include <bit>
#include <vector>

// The value goes through uint32_t, so a negative n shifts in zeros and always ends after five
// bytes: -1 writes 0xFF four times, then 0x0F.
void writevint(tstream& s, int32_t n) {
    auto u = static_cast<uint32_t>(n);
    // Each pass emits the low seven bits with bit 7 set to say more follows. For example, 300
    // (0x12C) writes 0xAC, then 0x02.
    while (u >= 0x80) {
        s.writebyte(static_cast<int32_t>((u & 0x7F) | 0x80));
        u >>= 7;
    }
    s.writebyte(static_cast<int32_t>(u));
}

int32_t readvint(tstream& s) {
    uint32_t u = 0;
    // Five groups cover 32 bits; a damaged file must not keep us reading forever.
    for (int32_t shift = 0; shift < 35; shift += 7) {
        const auto b = static_cast<uint32_t>(s.readbyte());
        // At shift 28 only the low four bits of the group fit; any higher bits fall off the 32-bit
        // value.
        u |= (b & 0x7F) << shift;
        // The loop stops at a byte without bit 7, or as soon as the stream reports its end.
        if ((b & 0x80) == 0 || s.eof()) break;
    }
    return static_cast<int32_t>(u);
}

void writesvint(tstream& s, int32_t n) {
    // The magnitude is taken in unsigned arithmetic so that negating n cannot overflow int32_t.
    // For example, -3 gives mag 3 and is stored as 7, while 3 is stored as 6.
    const uint32_t mag = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    writevint(s, static_cast<int32_t>(n < 0 ? mag * 2 + 1 : mag * 2));
}

int32_t readsvint(tstream& s) {
    const auto v = static_cast<uint32_t>(readvint(s));
    const auto half = static_cast<int32_t>(v >> 1);
    // The low bit is the sign and the rest is the magnitude: 7 gives half 3, which is odd, so -3.
    return (v & 1) ? -half : half;
}

void writef24(tstream& s, float x) {
    // For example, 1.0f is 0x3F800000, which writes the short 0x3F80 and then the byte 0x00.
    const auto b = std::bit_cast<uint32_t>(x);
    s.writeshort(static_cast<int32_t>(b >> 16));
    s.writebyte(static_cast<int32_t>((b >> 8) & 0xFF));
}

float readf24(tstream& s) {
    // The masks keep only the 16 and 8 stored bits before shifting, whatever the widened int32_t
    // results carry above them.
    const auto hi = static_cast<uint32_t>(s.readshort()) & 0xFFFF;
    const auto mid = static_cast<uint32_t>(s.readbyte()) & 0xFF;
    return std::bit_cast<float>((hi << 16) | (mid << 8));
}

void writevstr(tstream& s, const std::string& text) {
    writevint(s, static_cast<int32_t>(text.size()));
    s.writestring(text);
}

std::string readvstr(tstream& s) {
    const auto n = static_cast<uint32_t>(readvint(s));
    // A damaged length must not make us allocate gigabytes: no text is longer than the rest.
    const int64_t left = std::max<int64_t>(0, s.size() - s.pos());
    // The length is capped at the bytes left, so a stream of 10 bytes at position 4 yields at most
    // 6 characters.
    const auto take = static_cast<int32_t>(std::min<int64_t>(n, left));
    return s.readstring(take);
}

// Each wrapper checks the shared pointer before forwarding; with a null stream, reads return the
// encoding's zero.
void writevint(const tstreamref& s, int32_t n) { if (s) writevint(*s, n); }
int32_t readvint(const tstreamref& s) { return s ? readvint(*s) : 0; }
void writesvint(const tstreamref& s, int32_t n) { if (s) writesvint(*s, n); }
int32_t readsvint(const tstreamref& s) { return s ? readsvint(*s) : 0; }
void writef24(const tstreamref& s, float x) { if (s) writef24(*s, x); }
float readf24(const tstreamref& s) { return s ? readf24(*s) : 0.0f; }
void writevstr(const tstreamref& s, const std::string& text) { if (s) writevstr(*s, text); }
std::string readvstr(const tstreamref& s) { return s ? readvstr(*s) : std::string(); }

namespace {

// End of the var number that starts at byte `at`, as readvint reads it (at most five
// groups); -1 when the stream ends inside it.
int64_t vintend(const std::vector<uint8_t>& b, int64_t at) {
    for (int32_t group = 0; group < 5; ++group) {
        if (at >= static_cast<int64_t>(b.size())) return -1;
        if ((b[static_cast<size_t>(at++)] & 0x80) == 0) return at;
    }
    return at;
}

bool cutshort(tstream& s) {
    // Returns false so that callers can write `enough || cutshort(s)`, which fails the check and
    // leaves nothing further to read.
    s.seek(s.size());
    return false;
}

}  // namespace

bool wholevints(const tstreamref& s, int64_t n) {
    if (!s) return false;
    int64_t at = s->pos();
    // The walk runs over the raw bytes from the current position without moving the stream.
    for (int64_t k = 0; k < n; ++k) {
        at = vintend(s->bytes(), at);
        if (at < 0) return cutshort(*s);
    }
    return true;
}

bool wholebytes(const tstreamref& s, int64_t n) {
    if (!s) return false;
    // With fewer than n bytes left, the stream is moved to its end.
    return s->size() - s->pos() >= n || cutshort(*s);
}

bool wholevstr(const tstreamref& s) {
    if (!s) return false;
    const int64_t start = s->pos();
    if (!wholevints(s, 1)) return false;
    // Reading the length moves the stream past it; the seek below restores the start, so the field
    // stays unread until the caller applies it.
    const auto length = static_cast<uint32_t>(readvint(s));
    const int64_t text = s->pos();
    s->seek(start);
    // The uint32_t length widens to int64_t, so even a huge damaged length compares correctly
    // against the bytes left.
    return s->size() - text >= static_cast<int64_t>(length) || cutshort(*s);
}
