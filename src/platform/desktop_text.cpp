// Latin-1 / UTF-8 conversion and file dialog filters.
#include "platform/desktop_text.hpp"

#include <cstdint>

// Each byte is one code point: bytes below 0x80 pass through, others become two bytes, so 0xE9
// gives 0xC0|3 = 0xC3 and then 0x80|0x29 = 0xA9.
std::string latin1_to_utf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

namespace {

// Decodes one code point at i and moves i past it; -1 for a broken sequence (i moves by 1).
int32_t decode(const std::string& s, size_t& i) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte sets the length: 0xxxxxxx 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4. A stray
    // continuation byte or a lead of 0xF8 and above gives 0, and a sequence cut off by the end of
    // the text counts as broken too.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return -1;
    }
    // 0x7F >> len keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. For example, C3 A9 starts at 3 and becomes (3 << 6) | 0x29 = 0xE9.
    int32_t code = len == 1 ? c : c & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the next call starts at the byte that broke the
            // sequence.
            ++i;
            return -1;
        }
        code = (code << 6) | (cc & 0x3F);
    }
    i += len;
    return code;
}

}  // namespace

std::vector<int32_t> utf8_codes(const std::string& text) {
    std::vector<int32_t> out;
    for (size_t i = 0; i < text.size();) {
        int32_t code = decode(text, i);
        if (code >= 0) out.push_back(code);
    }
    return out;
}

std::string utf8_to_latin1(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        int32_t code = decode(text, i);
        out += code >= 0 && code <= 255 ? static_cast<char>(code) : '?';
    }
    return out;
}

namespace {

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    // A string of only spaces and tabs trims to empty.
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

}  // namespace

tfilefilter parse_filefilter(const std::string& filter) {
    tfilefilter f;
    size_t colon = filter.find(':');
    std::string list = colon == std::string::npos ? filter : filter.substr(colon + 1);
    f.name = trim(colon == std::string::npos ? filter : filter.substr(0, colon));
    size_t at = 0;
    // The loop runs while at <= size, so an empty list or a trailing separator yields one empty
    // piece, which is dropped below.
    while (at <= list.size()) {
        size_t comma = list.find_first_of(",;", at);
        if (comma == std::string::npos) comma = list.size();
        std::string ext = trim(list.substr(at, comma - at));
        // Leading stars and dots are stripped so that "*.png" and ".png" both store "png"; a lone
        // "*" or "*.*" becomes anyfile instead.
        const bool any = ext == "*" || ext == "*.*";
        while (!any && !ext.empty() && (ext[0] == '*' || ext[0] == '.')) ext.erase(0, 1);
        if (any) ext = anyfile;
        if (!ext.empty()) f.exts.push_back(ext);
        at = comma + 1;
    }
    // When nothing stands before the colon, the extension list becomes the name, as it already is
    // without a colon: "gam,sav" is named "gam,sav".
    if (f.name.empty()) f.name = trim(list);
    return f;
}

std::vector<tfilefilter> parse_filefilters(const std::string& filters) {
    std::vector<tfilefilter> list;
    size_t at = 0;
    // An empty string or a trailing "|" yields an empty piece, which has no extensions and is left
    // out.
    while (at <= filters.size()) {
        size_t bar = filters.find('|', at);
        if (bar == std::string::npos) bar = filters.size();
        tfilefilter f = parse_filefilter(filters.substr(at, bar - at));
        if (!f.exts.empty()) list.push_back(f);
        at = bar + 1;
    }
    return list;
}

std::string filefiltername(const tfilefilter& f) {
    if (f.exts.empty() || f.exts.front() == anyfile) return f.name;
    std::string patterns;
    // The name "Saved games" with gam and sav gives "Saved games (*.gam, *.sav)"; only a first
    // extension of anyfile keeps the bare name.
    for (const auto& ext : f.exts) patterns += (patterns.empty() ? "*." : ", *.") + ext;
    return f.name + " (" + patterns + ")";
}
