// Memory-backed byte streams: files are read whole on open and written whole on close.
#include "platform/stream.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/platform.hpp"

std::shared_ptr<tstream> tstream::frommemory(std::vector<uint8_t> bytes) {
    auto s = std::make_shared<tstream>();
    s->data = std::move(bytes);
    return s;
}

std::shared_ptr<tstream> tstream::frommemory(const std::string& bytes) {
    return frommemory(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// A write stream dropped without close was never told to succeed: writing it now could fail
// with no one to hear, so nothing is written and the old file stays.
tstream::~tstream() {
    if (!closed && !path.empty())
        std::fprintf(stderr, "sandreef: %s was not written: its stream was never closed\n", path.c_str());
}

// A closed stream counts as ended, so later reads give zeros and set bad.
bool tstream::eof() const { return closed || at >= static_cast<int64_t>(data.size()); }

int64_t tstream::pos() const { return at; }

int64_t tstream::size() const { return static_cast<int64_t>(data.size()); }

void tstream::seek(int64_t p) {
    if (closed) return;
    // seek(-5) lands on 0, and a position past the end lands on size(). A write stream therefore
    // never leaves a gap when it appends.
    at = std::clamp<int64_t>(p, 0, size());
}

bool tstream::close() {
    // Closing again neither writes the file a second time nor changes the answer.
    if (closed) return closedok;
    closed = true;
    // A memory stream has no path, so closing it only ends it and answers true.
    if (!path.empty()) closedok = file_writesafe(path, data);
    return closedok;
}

int32_t tstream::readbyte() {
    if (eof()) {
        damaged = true;
        return 0;
    }
    return data[static_cast<size_t>(at++)];
}

int32_t tstream::readshort() {
    const uint32_t lo = static_cast<uint32_t>(readbyte());
    const uint32_t hi = static_cast<uint32_t>(readbyte());
    // Bytes 0x34 then 0x12 give 0x1234. The result is never negative, from 0 to 65535.
    return static_cast<int32_t>(lo | hi << 8);
}

int32_t tstream::readint() {
    uint32_t v = 0;
    // The least significant byte comes first. A short read fills the missing high bytes with zeros
    // and sets bad.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(readbyte()) << (8 * i);
    return static_cast<int32_t>(v);
}

float tstream::readfloat() {
    const uint32_t bits = static_cast<uint32_t>(readint());
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::string tstream::readline() {
    if (eof()) return {};
    // Whole lines at once: a definition file is read line by line once per section.
    const auto begin = data.begin() + at;
    // The line ends at LF or a zero byte. If neither is found, it runs to the end of the data.
    const auto end = std::find_if(begin, data.end(), [](uint8_t c) { return c == '\n' || c == 0; });
    std::string line(begin, end);
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    // Steps past the terminator so the next readline starts after it. At the end of the data there
    // is nothing to skip.
    at = (end - data.begin()) + (end == data.end() ? 0 : 1);
    return line;
}

std::string tstream::readstring(int32_t n) {
    if (n <= 0) return {};
    // Asking for 10 bytes with 4 left returns those 4 and marks the stream bad.
    const int64_t take = std::min<int64_t>(n, eof() ? 0 : size() - at);
    if (take < n) damaged = true;
    if (take == 0) return {};
    std::string s(data.begin() + at, data.begin() + at + take);
    at += take;
    return s;
}

void tstream::writebyte(int32_t v) {
    if (closed || readonly) return;
    // Inside the data a byte is overwritten; at the end it is appended.
    if (at < size()) {
        data[static_cast<size_t>(at)] = static_cast<uint8_t>(v);
    } else {
        data.push_back(static_cast<uint8_t>(v));
    }
    ++at;
}

void tstream::writeshort(int32_t v) {
    writebyte(v & 0xFF);
    writebyte((v >> 8) & 0xFF);
}

void tstream::writeint(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) writebyte(static_cast<int32_t>((u >> (8 * i)) & 0xFF));
}

void tstream::writefloat(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    writeint(static_cast<int32_t>(bits));
}

void tstream::writeline(const std::string& s) {
    writestring(s);
    writebyte('\n');
}

void tstream::writestring(const std::string& s) {
    for (const char c : s) writebyte(static_cast<uint8_t>(c));
}

tstreamref file_read(const std::string& path) {
    const std::string p = file_path(path);
    if (file_type(p) != 1) return nullptr;
    FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) return nullptr;
    std::vector<uint8_t> bytes;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return nullptr;
    auto s = tstream::frommemory(std::move(bytes));
    s->readonly = true;
    // The name is kept as the caller gave it, not the path that file_path resolved.
    s->origin = path;
    return s;
}

tstreamref file_write(const std::string& path) {
    const std::string p = file_path(path);
    if (p.empty() || file_type(p) == 2 || file_type(file_folder(p)) != 2) return nullptr;
    auto s = tstream::frommemory(std::vector<uint8_t>{});
    // Setting path is what makes close() write the file and makes the destructor warn when the
    // stream was never closed.
    s->path = p;
    return s;
}
