// Definition-file reading: lines, sections and the shared value readers.
#include "support/reader.hpp"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>

#include "support/gameclock.hpp"

namespace {

// Only the plain blank counts in all trimming of definition files; tabs are ordinary bytes.
std::string trimright(const std::string& s) {
    // Returns "" for an empty or all-blank string, since find_last_not_of then gives npos.
    size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// Strips blanks at both ends, e.g. "  a b  " gives "a b"; inner blanks are kept.
std::string trim(const std::string& s) {
    size_t start = s.find_first_not_of(' ');
    if (start == std::string::npos) return std::string();
    return trimright(s.substr(start));
}

// The six bytes that isspace accepts in the C locale. Only readint uses this, to skip leading
// white space; the trim helpers above skip blanks only.
bool isspacebyte(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Letters count in either case. 99 is at least every base readint uses, so any other byte ends the
// digit loop there.
int32_t digitvalue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// The number format must not follow the user's locale (GTK switches it to the desktop's).
locale_t clocale() {
    // Created on the first call and kept for the rest of the run. readfloat passes it to strtod_l,
    // so the decimal separator is the C locale's '.'.
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

}  // namespace

// An empty string comes back only at the end of the stream, because empty lines and whole-line
// comments are skipped. readsection relies on this to stop. Only a line that had a comment cut off
// loses its trailing blanks.
std::string readline(const tstreamref& s, char comment) {
    while (!file_eof(s)) {
        std::string line = s->readline();
        if (line.empty()) continue;
        size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos && line[first] == comment) continue;
        // The cut is at the first comment byte anywhere, even inside quotes: `name = "a;b"` comes
        // back as `name = "a`.
        size_t cut = line.find(comment);
        if (cut != std::string::npos) return trimright(line.substr(0, cut));
        return line;
    }
    return std::string();
}

// A null stream gives 0. On success the stream stays just after the header, so the next readline
// returns the section's first entry. All brackets are dropped and the rest is trimmed and
// lower-cased, so "[ Items ]" matches "items".
int32_t findsection(const tstreamref& s, const std::string& name, int32_t rewind) {
    if (!s) return 0;
    if (rewind) s->seek(0);
    const std::string wanted = lowercase(name);
    while (!s->eof()) {
        std::string line = trim(readline(s));
        if (line.size() < 2 || line.front() != '[' || line.back() != ']') continue;
        std::string header;
        for (char c : line) {
            if (c != '[' && c != ']') header += c;
        }
        if (lowercase(trim(header)) == wanted) return 1;
    }
    return 0;
}

// Without sep, value is cleared and line is only trimmed. The comment cut applies to the value
// alone. Example: "Id = 300 ; x" with sep "=" and comment ";" gives line "Id" and value "300".
void splitkey(std::string& line, std::string& value, const std::string& sep,
              const std::string& comment) {
    size_t at = line.find(sep);
    if (at == std::string::npos) {
        value.clear();
        line = trim(line);
        return;
    }
    value = line.substr(at + sep.size());
    line = trim(line.substr(0, at));
    if (!comment.empty()) {
        size_t cut = value.find(comment);
        if (cut != std::string::npos) value.erase(cut);
    }
    value = trim(value);
}

// Example: text `"a" "b"` yields "a" and leaves ` "b"`. The next call yields "b" and leaves "". A
// call on "" finds no open byte and returns "". Text with no open byte comes back whole, and a
// piece with no closing byte runs to the end.
std::string nextquoted(std::string& text, char open, char close) {
    size_t start = text.find(open);
    if (start == std::string::npos) {
        std::string all = text;
        text.clear();
        return all;
    }
    size_t end = text.find(close, start + 1);
    if (end == std::string::npos) {
        std::string rest = text.substr(start + 1);
        text.clear();
        return rest;
    }
    std::string piece = text.substr(start + 1, end - start - 1);
    text.erase(0, end + 1);
    return piece;
}

// Always rewinds. The loop ends at the end of the stream or at a line whose first byte is '['; a
// header indented by blanks does not end it. An existing but empty section still returns 1.
int32_t readsection(const tstreamref& s, const std::string& name,
                    const std::function<void(const std::string&, const std::string&)>& fn) {
    if (!findsection(s, name, 1)) return 0;
    for (;;) {
        std::string line = readline(s);
        if (line.empty() || line[0] == '[') break;
        std::string value;
        splitkey(line, value, "=");
        fn(lowercase(line), value);
    }
    return 1;
}

void defwarning(const tstreamref& s, const std::string& section, const std::string& key,
                const std::string& value, const std::string& what) {
    // Falls back to a generic name when the stream is null or has no name.
    const std::string file = s && !s->name().empty() ? s->name() : "the definition file";
    std::fprintf(stderr, "sandreef: %s [%s] %s = %s: %s\n", file.c_str(), section.c_str(), key.c_str(),
                 value.c_str(), what.c_str());
}

std::string readtext(const std::string& value) {
    if (value.find('"') == std::string::npos) return value;
    std::string text = value;
    return nextquoted(text, '"', '"');
}

// With no quotes in value, first gets the whole value and second gets "", because the first call
// clears text.
void readtext2(const std::string& value, std::string& first, std::string& second) {
    std::string text = value;
    first = nextquoted(text, '"', '"');
    second = nextquoted(text, '"', '"');
}

// Examples: "$ff" gives 255, "%101" gives 5, " -12abc" gives -12, "12.5" gives 12. "abc" gives 0,
// since 'a' is worth 10 and that is not below base 10.
int32_t readint(const std::string& value) {
    size_t i = 0;
    while (i < value.size() && isspacebyte(value[i])) ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
        negative = value[i] == '-';
        ++i;
    }
    uint32_t base = 10;
    if (i < value.size() && value[i] == '%') {
        base = 2;
        ++i;
    } else if (i < value.size() && value[i] == '$') {
        base = 16;
        ++i;
    }
    // Unsigned arithmetic wraps like the 32-bit registers the format was made for.
    uint32_t n = 0;
    for (; i < value.size(); ++i) {
        uint32_t d = static_cast<uint32_t>(digitvalue(value[i]));
        if (d >= base) break;
        n = n * base + d;
    }
    // Example: "-5" reads n = 5, and 0u - 5 converts back to -5. "4294967295" with no sign comes
    // out as -1.
    if (negative) n = 0u - n;
    return static_cast<int32_t>(n);
}

int32_t readminutes(const std::string& value) {
    // The product is formed in 64 bits, so a large count cannot wrap before the clamp. Negative
    // counts stay negative, unlike readhours.
    const int64_t ticks = int64_t{readint(value)} * gameclock::ticksperminute;
    return static_cast<int32_t>(
        std::clamp<int64_t>(ticks, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t readhours(const std::string& value) {
    // Negative values become 0, and infinity becomes the int32 maximum. The clamp runs before the
    // cast, so the double converted is always in range.
    const double ticks = double{readfloat(value)} * gameclock::ticksperhour;
    if (std::isnan(ticks)) return 0;
    return static_cast<int32_t>(std::clamp(ticks, 0.0, double{std::numeric_limits<int32_t>::max()}));
}

float readfloat(const std::string& value) {
    // Reads as far as the text forms a number; text that starts with no number gives 0. The double
    // result is narrowed to float.
    return static_cast<float>(strtod_l(value.c_str(), nullptr, clocale()));
}

int32_t readbool(const std::string& value) {
    // "TRUE" gives 1, "2" gives 1, and "false" or "yes" read as integer 0 and give 0.
    if (lowercase(value) == "true") return 1;
    return readint(value) != 0 ? 1 : 0;
}

// Each leading '-' flips the sign, so "--11" gives 3. After that every '0' or '1' is shifted in
// and other bytes are skipped, so "1 0 1" gives 5. Digits beyond 32 push the oldest bits out.
// Blanks before a '-' end the sign scan.
int32_t binmask(const std::string& value) {
    size_t i = 0;
    bool negative = false;
    for (; i < value.size() && value[i] == '-'; ++i) negative = !negative;
    uint32_t bits = 0;
    for (; i < value.size(); ++i) {
        if (value[i] == '0' || value[i] == '1') bits = (bits << 1) | static_cast<uint32_t>(value[i] - '0');
    }
    if (negative) bits = 0u - bits;
    return static_cast<int32_t>(bits);
}

// Splits at the first comma, with both parts trimmed. With no comma, first is the whole value
// trimmed and second is "".
void readpair(const std::string& value, std::string& first, std::string& second) {
    first = value;
    splitkey(first, second, ",");
}

// "[1,2][3]" appends 1, 2 and 3. A value without brackets is read as one group. An empty group
// "[]" ends the reading, and an empty item, as in "1,,2", reads as 0.
void readintlist(const std::string& value, std::vector<int32_t>& list) {
    std::string text = value;
    for (;;) {
        std::string group = nextquoted(text, '[', ']');
        if (group.empty()) break;
        while (!group.empty()) {
            std::string rest;
            splitkey(group, rest, ",");
            list.push_back(readint(group));
            group = rest;
        }
    }
}

std::string lowercase(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}
